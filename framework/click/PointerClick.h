#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace deepvein {

// Turns presses on the tap area (a TapArea on the same node) into one click event with the
// press position. One instance is registered at a time; a second one destroys its node. The
// registration is held by a Ref, so an instance whose scene was reloaded reads as unset and the
// new scene's one takes over.
class PointerClick : public engine::Component {
public:
    static PointerClick* Instance() { return _instance.Get(); }

    engine::EventView<engine::Vec2> ClickEvent() {
        return engine::EventView<engine::Vec2>(_clickEvent);
    }

    // What a press at `position` does; the tap area calls it.
    void OnPointerClick(engine::Vec2 position) { _clickEvent.Raise(position); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<PointerClick> _instance;

    engine::Event<engine::Vec2> _clickEvent;
    engine::Subscription _tap;
};

}  // namespace deepvein

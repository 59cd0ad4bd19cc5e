#pragma once

#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"

namespace deepvein::engine {

// A pressable control: a press on it (or on a child without a handler of its own) clicks it.
class Button : public Component, public RaycastTarget {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Binds an operation for the button's whole life (what the editor's click list holds).
    void Bind(std::function<void()> operation) {
        _bindings.push_back(_clickEvent.Subscribe(std::move(operation)));
    }
    // Clicks the button if it is running and interactable; answers whether it did.
    bool Click();
    EventView<> ClickEvent() { return EventView(_clickEvent); }

    bool IsRaycastTarget() const override { return true; }

private:
    Event<> _clickEvent;
    bool _interactable = true;
    std::vector<Subscription> _bindings;
};

}  // namespace deepvein::engine

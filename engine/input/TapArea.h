#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"

namespace deepvein::engine {

// A region that takes raw presses with their position, for what is tapped rather than clicked
// (the ore).
class TapArea : public Component, public RaycastTarget {
public:
    bool IsRaycastTarget() const override { return true; }

    // A press at `point` on the canvas; pointer input calls it for the press it dispatches here.
    void Tap(Vec2 point) { _tapEvent.Raise(point); }
    // Raised with the press position on the canvas.
    EventView<Vec2> TapEvent() { return EventView(_tapEvent); }

private:
    Event<Vec2> _tapEvent;
};

}  // namespace deepvein::engine

#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"

namespace deepvein::engine {

// A region that takes raw presses with their position, for what is tapped rather than clicked
// (the ore).
class TapArea : public Component, public RaycastTarget {
public:
    bool IsRaycastTarget() const override { return true; }

    // The press position on the canvas.
    Event<Vec2> TapEvent;
};

}  // namespace deepvein::engine

#pragma once

#include "engine/core/Vec2.h"

namespace deepvein::engine {

// Where a node sits in its parent's rectangle: the node's pivot is placed `position` away from the
// anchor point of the parent (root nodes use the whole canvas). Units are logical canvas pixels,
// x to the right and y downwards.
struct Transform {
    Vec2 position;              // pivot's offset from the anchor point
    Vec2 size{100.0f, 100.0f};  // unscaled width and height
    Vec2 anchor{0.5f, 0.5f};    // point of the parent's rectangle, 0..1 on each axis
    Vec2 pivot{0.5f, 0.5f};     // point of the own rectangle, 0..1 on each axis
    Vec2 scale{1.0f, 1.0f};     // scales this node and its children around the pivot
    float rotation = 0.0f;      // degrees clockwise about the pivot; drawing only
    Vec2 animationOffset;       // added to position; owned by animation players
};

}  // namespace deepvein::engine

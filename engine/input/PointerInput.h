#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/PointerHit.h"

namespace deepvein::engine {

class Node;
class Scene;
class ScrollView;

// Turns pointer presses on the canvas into clicks and taps, the same for every backend.
//
// The topmost raycast target under the point (later siblings and children over earlier ones,
// clipping parents respected) takes the press; the nearest button, tap area or input field from
// it upwards handles it.
class PointerInput {
public:
    // Queued by a backend, dispatched at the start of the next frame.
    void QueuePress(Vec2 point) { _queued.push_back(point); }
    void DispatchQueued(Scene& scene);

    // Dispatches one press now: Deliver(Aim(...)).
    static PointerHit Press(Scene& scene, Vec2 point);
    // What a press at the point would reach and which handler would take it, acting on nothing
    // (a button's outcome says whether it would click or refuse).
    static PointerHit Aim(Scene& scene, Vec2 point);
    // Acts on the handler that `aim` found: the button clicks, the tap area taps at `point`, the
    // field takes the focus.
    static PointerHit Deliver(const PointerHit& aim, Vec2 point);
    // The topmost raycast target under the point, or null.
    static Node* HitTest(Scene& scene, Vec2 point);
    // Scrolls the scroll view around whatever is under the point by `dy` canvas pixels, as a
    // drag does: a positive `dy` (the pointer moving down) shows what is above. The view
    // scrolled, or null when nothing there scrolls.
    static ScrollView* Scroll(Scene& scene, Vec2 point, float dy);

private:
    std::vector<Vec2> _queued;
};

}  // namespace deepvein::engine

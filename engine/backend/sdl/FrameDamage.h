#pragma once

#include <functional>
#include <optional>

#include "engine/core/Rect.h"

namespace deepvein::engine {

class DrawList;
struct DrawCommand;

// What changed on screen from one frame's draw list to the next: nothing (the frame need not be
// drawn or shown again), or the canvas rectangle covering every command that came, went or
// changed how it looks, so that only that part is drawn again.
class FrameDamage {
public:
    // Whether a command's rotation shows on screen; false for a sprite that looks the same at any
    // angle (turning it changes no pixel).
    using TurnShows = std::function<bool(const DrawCommand&)>;

    // None when both lists draw the same pixels.
    static std::optional<Rect> Between(const DrawList& before, const DrawList& after,
                                       const TurnShows& turnShows);
    // The canvas pixels a command may touch (its rotation, clip, text outlines and shadows, and
    // smoothing taken into account); none for one that draws nothing.
    static std::optional<Rect> Reach(const DrawCommand& command, bool turned);
    // Both commands draw the same pixels.
    static bool SameLook(const DrawCommand& a, const DrawCommand& b, const TurnShows& turnShows);
    // `damage` grown until no sprite or text of `frame` is cut by it: those are drawn by copying
    // their pictures, scaled, and a copy cut short is sampled a hair differently from a whole one,
    // which would leave seams where the parts drawn again meet the rest.
    static Rect Widen(const DrawList& frame, Rect damage, const TurnShows& turnShows);
    // The smallest rectangle holding both.
    static Rect Union(const Rect& a, const Rect& b);
};

}  // namespace deepvein::engine

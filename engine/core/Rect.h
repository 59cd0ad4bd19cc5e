#pragma once

#include <algorithm>
#include <optional>

#include "engine/core/Vec2.h"

namespace deepvein::engine {

// An axis-aligned rectangle in the logical canvas: top-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 Origin() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Left and top edges belong to the rectangle, right and bottom ones to the neighbour.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles; none when they only touch or stay apart.
inline std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace deepvein::engine

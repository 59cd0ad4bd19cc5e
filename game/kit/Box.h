#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein::ui {

// Room kept free inside a box's edges.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr Insets() = default;
    // The same on every side; implicit so a style can say `.padding = Theme::kMargin`.
    constexpr Insets(float all) : left(all), top(all), right(all), bottom(all) {}
    constexpr Insets(float horizontal, float vertical)
        : left(horizontal), top(vertical), right(horizontal), bottom(vertical) {}
    constexpr Insets(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
};

// A point of a box as fractions of its size: {0, 0} the top-left corner, {1, 1} the bottom-right.
struct Align {
    float x = 0.0f;
    float y = 0.0f;

    static const Align kTopLeft, kTop, kTopRight, kLeft, kCenter, kRight, kBottomLeft, kBottom,
        kBottomRight;
};
inline constexpr Align Align::kTopLeft{0.0f, 0.0f};
inline constexpr Align Align::kTop{0.5f, 0.0f};
inline constexpr Align Align::kTopRight{1.0f, 0.0f};
inline constexpr Align Align::kLeft{0.0f, 0.5f};
inline constexpr Align Align::kCenter{0.5f, 0.5f};
inline constexpr Align Align::kRight{1.0f, 0.5f};
inline constexpr Align Align::kBottomLeft{0.0f, 1.0f};
inline constexpr Align Align::kBottom{0.5f, 1.0f};
inline constexpr Align Align::kBottomRight{1.0f, 1.0f};

// A rectangle of a node's own space where children go, so templates cut their parent into the
// places of their children instead of measuring each child: the unit every layout helper takes
// and answers. The rectangle is in the node's coordinates (its top-left corner is 0, 0).
class Box {
public:
    // The whole node; implicit so a node can be handed wherever a box is taken.
    Box(engine::Node& node);
    Box(engine::Node& node, engine::Rect rect) : _node(&node), _rect(rect) {}

    engine::Node& Node() const { return *_node; }
    engine::Rect Rect() const { return _rect; }
    float Width() const { return _rect.width; }
    float Height() const { return _rect.height; }

    // The box less its padding; a side that would turn negative stays empty.
    Box Inset(Insets insets) const;
    // A box of `size` at the `align` point of this one, matching the same point of its own
    // (kCenter centres it), then moved by `offset`. It may stick out: a glow, a badge.
    Box Anchor(engine::Vec2 size, Align align, engine::Vec2 offset = {}) const;
    // Bands across the whole box along one of its edges.
    Box Top(float height) const;
    Box Bottom(float height) const;
    Box Left(float width) const;
    Box Right(float width) const;

private:
    engine::Node* _node = nullptr;
    engine::Rect _rect;
};

}  // namespace deepvein::ui

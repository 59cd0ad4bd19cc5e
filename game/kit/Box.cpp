/*
 * Computes sub-rectangles of a node for the layout helpers. Each result is a new Box on the same
 * node, and neither the source box nor the node changes.
 */
#include "game/kit/Box.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace deepvein::ui {

Box::Box(engine::Node& node)
    : _node(&node), _rect{0.0f, 0.0f, node.GetTransform().size.x, node.GetTransform().size.y} {}

Box Box::Inset(Insets insets) const {
    const float width = std::max(0.0f, _rect.width - insets.left - insets.right);
    const float height = std::max(0.0f, _rect.height - insets.top - insets.bottom);
    return {*_node, {_rect.x + insets.left, _rect.y + insets.top, width, height}};
}

// The free space is shared out by the align fraction: a 50 wide box in a 200 wide one starts 75 in
// at 0.5 and 150 in at 1.
Box Box::Anchor(engine::Vec2 size, Align align, engine::Vec2 offset) const {
    return {*_node,
            {_rect.x + (_rect.width - size.x) * align.x + offset.x,
             _rect.y + (_rect.height - size.y) * align.y + offset.y, size.x, size.y}};
}

Box Box::Top(float height) const {
    return Anchor({_rect.width, height}, Align::kTop);
}

Box Box::Bottom(float height) const {
    return Anchor({_rect.width, height}, Align::kBottom);
}

Box Box::Left(float width) const {
    return Anchor({width, _rect.height}, Align::kLeft);
}

Box Box::Right(float width) const {
    return Anchor({width, _rect.height}, Align::kRight);
}

}  // namespace deepvein::ui

/*
 * Scrolls a content node inside a clipping viewport. Changes of content, directions or position
 * pass through SetContentPosition, which clamps to MaxPosition and then writes the negated offset
 * to the content's transform.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace deepvein::engine {

void ScrollView::Awake() {
    GetNode().SetClipsChildren(true);
}

void ScrollView::SetContent(Node& content) {
    _content = content;
    // Content hangs from the viewport's top-left corner; scrolling moves it up and left.
    Transform& transform = content.GetTransform();
    transform.anchor = {0.0f, 0.0f};
    transform.pivot = {0.0f, 0.0f};
    // Clamps the old offset again, since the new content may be smaller.
    SetContentPosition(_position);
}

void ScrollView::SetDirections(bool vertical, bool horizontal) {
    _vertical = vertical;
    _horizontal = horizontal;
    SetContentPosition(_position);
}

Vec2 ScrollView::MaxPosition() const {
    const Node* content = _content.Get();
    if (content == nullptr) {
        return {};
    }
    // Content 1000 high in a viewport 400 high can scroll 600; smaller content gives a negative
    // overflow, raised to 0.
    const Vec2 overflow = content->GetTransform().size - GetNode().GetTransform().size;
    return {_horizontal ? std::max(overflow.x, 0.0f) : 0.0f,
            _vertical ? std::max(overflow.y, 0.0f) : 0.0f};
}

void ScrollView::SetContentPosition(Vec2 position) {
    const Vec2 max = MaxPosition();
    _position = {std::clamp(position.x, 0.0f, max.x), std::clamp(position.y, 0.0f, max.y)};
    Apply();
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 max = MaxPosition();
    // An axis that cannot scroll reports 0 instead of dividing by zero.
    return {max.x > 0.0f ? _position.x / max.x : 0.0f, max.y > 0.0f ? _position.y / max.y : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 normalized) {
    SetContentPosition(MaxPosition() * normalized);
}

void ScrollView::Apply() {
    if (Node* content = _content.Get()) {
        content->GetTransform().position = {-_position.x, -_position.y};
    }
}

}  // namespace deepvein::engine

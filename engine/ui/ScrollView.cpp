#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace deepvein::engine {

void ScrollView::Awake() {
    GetNode().SetClipsChildren(true);
}

void ScrollView::SetContent(Node& content) {
    content_ = content;
    // Content hangs from the viewport's top-left corner; scrolling moves it up and left.
    Transform& transform = content.GetTransform();
    transform.anchor = {0.0f, 0.0f};
    transform.pivot = {0.0f, 0.0f};
    SetContentPosition(position_);
}

void ScrollView::SetDirections(bool vertical, bool horizontal) {
    vertical_ = vertical;
    horizontal_ = horizontal;
    SetContentPosition(position_);
}

Vec2 ScrollView::MaxPosition() const {
    const Node* content = content_.Get();
    if (content == nullptr) {
        return {};
    }
    const Vec2 overflow = content->GetTransform().size - GetNode().GetTransform().size;
    return {horizontal_ ? std::max(overflow.x, 0.0f) : 0.0f,
            vertical_ ? std::max(overflow.y, 0.0f) : 0.0f};
}

void ScrollView::SetContentPosition(Vec2 position) {
    const Vec2 max = MaxPosition();
    position_ = {std::clamp(position.x, 0.0f, max.x), std::clamp(position.y, 0.0f, max.y)};
    Apply();
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 max = MaxPosition();
    return {max.x > 0.0f ? position_.x / max.x : 0.0f, max.y > 0.0f ? position_.y / max.y : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 normalized) {
    SetContentPosition(MaxPosition() * normalized);
}

void ScrollView::Apply() {
    if (Node* content = content_.Get()) {
        content->GetTransform().position = {-position_.x, -position_.y};
    }
}

}  // namespace deepvein::engine

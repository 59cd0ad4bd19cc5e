// The scroll bar a scroll view adds to the frame's draw list, over its content.
#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/ui/ScrollView.h"

namespace deepvein::engine {
namespace {

constexpr Color kBarColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float kBarWidth = 4.0f;
constexpr float kBarOpacity = 0.6f;
constexpr float kShortestThumb = 16.0f;

}  // namespace

void ScrollView::DrawOver(DrawContext& context) {
    const float range = MaxPosition().y;
    // The range must be positive because the position is divided by it below.
    if (Content() == nullptr || !_vertical || range <= 0.0f) {
        return;
    }
    const Rect& rect = context.NodeRect();
    const float contentHeight = rect.height + range;
    // The thumb takes the viewport's share of the content, with a floor so that very long content
    // keeps a visible thumb.
    const float thumb = std::max(rect.height * rect.height / contentHeight, kShortestThumb);
    const float at = std::clamp(_position.y / range, 0.0f, 1.0f);
    // The thumb travels only the height it leaves free: in a height of 400, a thumb of 100 at the
    // halfway point starts 150 down.
    const Rect bar{rect.x + rect.width - kBarWidth, rect.y + (rect.height - thumb) * at, kBarWidth,
                   thumb};
    context.AddUpright(DrawKind::Rect, bar, kBarColor).alpha = context.Alpha() * kBarOpacity;
}

}  // namespace deepvein::engine

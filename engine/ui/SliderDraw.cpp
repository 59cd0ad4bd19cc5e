// The commands a slider without a fill image adds to the frame's draw list.
#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/ui/Slider.h"

namespace deepvein::engine {
namespace {

constexpr Color kTrackColor{0.0f, 0.0f, 0.0f, 0.4f};
constexpr Color kBarColor{1.0f, 1.0f, 1.0f, 0.85f};

}  // namespace

void Slider::Draw(DrawContext& context) {
    if (Fill() != nullptr) {
        return;  // its fill image shows the value
    }
    const Rect& rect = context.NodeRect();
    context.Add(DrawKind::Rect, rect, kTrackColor);
    Rect bar = rect;
    bar.width *= std::clamp(Normalized(), 0.0f, 1.0f);
    if (bar.width > 0.0f) {
        context.Add(DrawKind::Rect, bar, kBarColor);
    }
}

}  // namespace deepvein::engine

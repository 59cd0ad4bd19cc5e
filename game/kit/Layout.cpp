/*
 * Cuts a box into consecutive rectangles along one axis. Divide does the arithmetic and writes
 * into storage the caller supplies; EqualRow wraps it for a count known only at run time and pairs
 * each rectangle with the box's node.
 */
#include "game/kit/Layout.h"

#include <algorithm>
#include <cassert>

namespace deepvein::ui {

void Divide(engine::Rect box, Axis axis, Spacing spacing, std::span<const Length> lengths,
            std::span<engine::Rect> out) {
    assert(lengths.size() == out.size());
    // Must come before the gap count below, where size() - 1 would wrap around for an empty span.
    if (lengths.empty()) {
        return;
    }
    const bool horizontal = axis == Axis::Horizontal;
    const Insets& pad = spacing.padding;
    const float start = horizontal ? box.x + pad.left : box.y + pad.top;
    const float across = horizontal ? box.y + pad.top : box.x + pad.left;
    const float along =
        horizontal ? box.width - pad.left - pad.right : box.height - pad.top - pad.bottom;
    const float thickness = std::max(
        0.0f, horizontal ? box.height - pad.top - pad.bottom : box.width - pad.left - pad.right);

    float fixed = 0.0f;
    float weights = 0.0f;
    for (const Length& length : lengths) {
        assert(length.fixed >= 0.0f && length.weight >= 0.0f && "lengths are never negative");
        fixed += length.fixed;
        weights += length.weight;
    }
    const float gaps = spacing.gap * static_cast<float>(lengths.size() - 1);
    const float room = std::max(0.0f, along);
    // The 0.01 absorbs float rounding when the children fill the room exactly.
    assert(fixed + gaps <= room + 0.01f && "the children do not fit their row or column");
    // What is left over goes to the flexible children; without room the fixed lengths and the
    // gaps shrink alike.
    const float scale = fixed + gaps > room ? room / (fixed + gaps) : 1.0f;
    // Shrinks with the fixed lengths: 180 fixed plus 20 of gaps in a room of 100 scales both by
    // 0.5.
    const float gap = spacing.gap * scale;
    // With a room of 300, a gap of 10 and Fixed(40), Flex(1), Flex(3), the share is (300 - 40 -
    // 20) / 4 = 60, so the sizes are 40, 60 and 180, starting at 0, 50 and 120. Without weights
    // the leftover stays empty at the end.
    const float share = weights > 0.0f ? std::max(0.0f, room - fixed - gaps) / weights : 0.0f;

    float at = start;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const float size = lengths[i].fixed * scale + lengths[i].weight * share;
        out[i] = horizontal ? engine::Rect{at, across, size, thickness}
                            : engine::Rect{across, at, thickness, size};
        at += size + gap;
    }
}

// A count of zero gives an empty vector, since Divide returns early.
std::vector<Box> EqualRow(Box box, std::size_t count, Spacing spacing) {
    const std::vector<Length> lengths(count, Flex());
    std::vector<engine::Rect> rects(count);
    Divide(box.Rect(), Axis::Horizontal, spacing, lengths, rects);
    std::vector<Box> boxes;
    boxes.reserve(count);
    for (const engine::Rect& rect : rects) {
        boxes.emplace_back(box.Node(), rect);
    }
    return boxes;
}

}  // namespace deepvein::ui

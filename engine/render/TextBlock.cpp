/*
 * Turns a text's coloured runs into a block of measured lines. LayOutText converts the font size
 * and the box to window pixels and has LayOutAt wrap and measure the runs. A text that fits is
 * laid out again at smaller sizes until it is inside the box or at its smallest size, where Cut
 * shortens what remains. A font without metrics at a size that is tried ends the work with null.
 */
#include "engine/render/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace deepvein::engine {

namespace {

// One layout pass at one font size, in window pixels; shrinking replaces it whole, and only Cut
// sets `cut`.
struct Laid {
    std::vector<TextLine> lines;
    FontMetrics metrics;
    int width = 0;
    int height = 0;
    bool cut = false;
};

std::optional<Laid> LayOutAt(const TextSource& text, const FontSpec& font, int wrapWidth,
                             TextMeasure& measure) {
    const std::optional<FontMetrics> metrics = measure.Metrics(font);
    if (!metrics) {
        return std::nullopt;
    }
    Laid laid;
    laid.metrics = *metrics;
    laid.lines = LayoutText(text.Runs(), wrapWidth, [&measure, &font](std::string_view piece) {
        return measure.Width(piece, font);
    });
    for (const TextLine& line : laid.lines) {
        laid.width = std::max(laid.width, line.width);
    }
    // The last line adds no gap below it: with height 20 and skip 24, three lines take 20 + 2 * 24
    // = 68.
    laid.height = metrics->height + metrics->lineSkip * static_cast<int>(laid.lines.size() - 1);
    return laid;
}

// At the smallest size: as many lines as the box holds, each cut to its width.
void Cut(Laid& laid, const FontSpec& font, int boxWidth, int boxHeight, TextMeasure& measure) {
    const auto width = [&measure, &font](std::string_view piece) {
        return measure.Width(piece, font);
    };
    std::size_t keep = laid.lines.size();
    // The skip is checked because it divides below. With height 20, skip 24 and a box 70 tall, (70
    // - 20) / 24 gives 2 more lines, so 3 are kept. One line stays even in a box too short for it.
    if (laid.height > boxHeight && laid.metrics.lineSkip > 0) {
        const int more = (boxHeight - laid.metrics.height) / laid.metrics.lineSkip;
        keep = static_cast<std::size_t>(std::max(more, 0)) + 1;
    }
    const bool dropped = keep < laid.lines.size();
    laid.lines.resize(std::min(keep, laid.lines.size()));
    laid.width = 0;
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        // When lines were dropped, the last one kept is ended with "…" even if it fits, to show
        // that text is missing.
        CutWithEllipsis(laid.lines[i], boxWidth, width, dropped && i + 1 == laid.lines.size());
        laid.width = std::max(laid.width, laid.lines[i].width);
    }
    // The height is worked out again because lines may have gone.
    laid.height =
        laid.metrics.height + laid.metrics.lineSkip * static_cast<int>(laid.lines.size() - 1);
    laid.cut = true;
}

}  // namespace

std::shared_ptr<const TextBlock> LayOutText(const TextSource& text, Vec2 box, float scale,
                                            TextMeasure& measure) {
    FontSpec font{text.Bold(), static_cast<int>(std::lround(text.FontSize() * scale))};
    if (font.pixelSize <= 0) {
        return nullptr;
    }
    // Rounding down keeps the layout inside the real box: 100.5 canvas pixels at scale 1.5 are
    // 150.75, so 150 may be used.
    const int boxWidth = static_cast<int>(std::floor(box.x * scale));
    const int boxHeight = static_cast<int>(std::floor(box.y * scale));
    // A width of 0 tells LayoutText not to limit the lines.
    const int wrapWidth = text.Wrap() ? std::max(boxWidth, 0) : 0;
    std::optional<Laid> laid = LayOutAt(text, font, wrapWidth, measure);
    if (!laid) {
        return nullptr;
    }
    if (text.Fits()) {
        // Shrinks a pixel at a time: a few layouts, once per change of the text.
        const int smallest = std::max(1, static_cast<int>(std::lround(text.MinFontSize() * scale)));
        // Each size wraps the runs afresh, as smaller letters can need fewer lines.
        while ((laid->width > boxWidth || laid->height > boxHeight) && font.pixelSize > smallest) {
            --font.pixelSize;
            laid = LayOutAt(text, font, wrapWidth, measure);
            if (!laid) {
                return nullptr;
            }
        }
        if (laid->width > boxWidth || laid->height > boxHeight) {
            Cut(*laid, font, boxWidth, boxHeight, measure);
        }
    }
    if (laid->width == 0) {
        return nullptr;
    }
    auto block = std::make_shared<TextBlock>();
    // Only the lines are moved out; the other fields of `laid` are still read below.
    block->lines = std::move(laid->lines);
    block->width = laid->width;
    block->text = text.DisplayedText();
    // An unshrunk text reports the widget's exact size, not the rounded one: 15 at scale 1.5 is
    // drawn at 23 pixels, which would divide back to 15.33. Shrunk to 18 pixels, it reports 12.
    block->fontSize = font.pixelSize == static_cast<int>(std::lround(text.FontSize() * scale))
                          ? text.FontSize()
                          : static_cast<float>(font.pixelSize) / scale;
    block->font = font;
    block->metrics = laid->metrics;
    block->alignment = text.Alignment();
    block->height = laid->height;
    block->scale = scale;
    block->cut = laid->cut;
    block->mayBeCut = text.MayBeCut();
    block->outlineColor = text.OutlineColor();
    block->outlineWidth = text.OutlineWidth();
    block->shadowColor = text.ShadowColor();
    block->shadowOffset = text.ShadowOffset();
    return block;
}

}  // namespace deepvein::engine

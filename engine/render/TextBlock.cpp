#include "engine/render/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace deepvein::engine {

std::shared_ptr<const TextBlock> LayOutText(const Text& text, float maxWidth, float scale,
                                            TextMeasure& measure) {
    const FontSpec font{text.Bold(), static_cast<int>(std::lround(text.FontSize() * scale))};
    if (font.pixelSize <= 0) {
        return nullptr;
    }
    const std::optional<FontMetrics> metrics = measure.Metrics(font);
    if (!metrics) {
        return nullptr;
    }
    const int wrapWidth = text.Wrap() ? static_cast<int>(std::floor(maxWidth * scale)) : 0;
    auto block = std::make_shared<TextBlock>();
    block->lines = LayoutText(
        text.Runs(), std::max(wrapWidth, 0),
        [&measure, &font](std::string_view piece) { return measure.Width(piece, font); });
    for (const TextLine& line : block->lines) {
        block->width = std::max(block->width, line.width);
    }
    if (block->width == 0) {
        return nullptr;
    }
    block->text = text.DisplayedText();
    block->fontSize = text.FontSize();
    block->font = font;
    block->metrics = *metrics;
    block->alignment = text.Alignment();
    block->height = metrics->height + metrics->lineSkip * static_cast<int>(block->lines.size() - 1);
    block->scale = scale;
    block->outlineColor = text.OutlineColor();
    block->outlineWidth = text.OutlineWidth();
    block->shadowColor = text.ShadowColor();
    block->shadowOffset = text.ShadowOffset();
    return block;
}

}  // namespace deepvein::engine

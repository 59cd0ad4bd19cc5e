/*
 * Works out text sizes by arithmetic alone, from the pixel size and the number of characters, so
 * the width of a text is the sum of its pieces' widths.
 */
#include "engine/render/FixedAdvanceTextMeasure.h"

#include <cmath>

namespace deepvein::engine {

std::optional<FontMetrics> FixedAdvanceTextMeasure::Metrics(const FontSpec& font) {
    if (font.pixelSize <= 0) {
        return std::nullopt;
    }
    // Size 16 gives 19.2, rounded to 19; lines follow each other without a gap.
    const int height = static_cast<int>(std::lround(static_cast<float>(font.pixelSize) * 1.2f));
    return FontMetrics{height, height};
}

int FixedAdvanceTextMeasure::Width(std::string_view text, const FontSpec& font) {
    int characters = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes belong to the character before them.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters * Advance(font.pixelSize);
}

int FixedAdvanceTextMeasure::Advance(int pixelSize) {
    // Rounded per character: size 16 gives 10, so five characters are 50 wide.
    return static_cast<int>(std::lround(static_cast<float>(pixelSize) * 0.6f));
}

}  // namespace deepvein::engine

#pragma once

#include "engine/render/TextMeasure.h"

namespace deepvein::engine {

// Every character as wide as 0.6 of the pixel size, lines 1.2 of it tall: a stand-in for runs
// that were handed no font (their sizes are near the real font's, not equal to them) and for tests
// that want sizes they can work out by hand.
class FixedAdvanceTextMeasure : public TextMeasure {
public:
    std::optional<FontMetrics> Metrics(const FontSpec& font) override;
    int Width(std::string_view text, const FontSpec& font) override;

    // The width of one character at `pixelSize`.
    static int Advance(int pixelSize);
};

}  // namespace deepvein::engine

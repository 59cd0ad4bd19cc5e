#pragma once

#include <optional>
#include <string_view>

namespace deepvein::engine {

// A font at a size in window pixels: what text is measured and drawn in.
struct FontSpec {
    bool bold = false;
    int pixelSize = 0;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A font's line metrics, in pixels.
struct FontMetrics {
    int height = 0;    // one line, ascent to descent
    int lineSkip = 0;  // from one line's top to the next one's
};

// Sizes of text in the game's font, so a frame knows how large each text is before (or without)
// drawing it. A backend that draws text supplies one that measures with the font it draws with.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    // Nothing when the font cannot be had (a missing font file): its texts are not drawn.
    virtual std::optional<FontMetrics> Metrics(const FontSpec& font) = 0;
    // The width of one line of UTF-8 text, kerning included.
    virtual int Width(std::string_view text, const FontSpec& font) = 0;
};

}  // namespace deepvein::engine

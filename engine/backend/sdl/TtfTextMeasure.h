#pragma once

#include <memory>

#include "engine/render/TextMeasure.h"

namespace deepvein::engine {

class FontCache;

// Measures text in the game's font (DejaVu Sans through SDL_ttf, as the window draws it) with no
// window or display, so a headless run knows each text's size exactly as the window would draw
// it. The window backend draws with the fonts it opens.
class TtfTextMeasure : public TextMeasure {
public:
    TtfTextMeasure();
    ~TtfTextMeasure() override;
    TtfTextMeasure(const TtfTextMeasure&) = delete;
    TtfTextMeasure& operator=(const TtfTextMeasure&) = delete;

    std::optional<FontMetrics> Metrics(const FontSpec& font) override;
    int Width(std::string_view text, const FontSpec& font) override;

    FontCache& Fonts() { return *_fonts; }

private:
    bool _initialised = false;
    std::unique_ptr<FontCache> _fonts;
};

}  // namespace deepvein::engine

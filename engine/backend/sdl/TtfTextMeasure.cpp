#include "engine/backend/sdl/TtfTextMeasure.h"

#include <SDL_ttf.h>

#include <string>

#include "engine/backend/sdl/FontCache.h"
#include "engine/core/EngineLog.h"

namespace deepvein::engine {

// SDL_ttf counts its initialisations, so this and the window each hold their own.
TtfTextMeasure::TtfTextMeasure()
    : _initialised(TTF_Init() == 0), _fonts(std::make_unique<FontCache>()) {
    if (!_initialised) {
        EngineLog::Warning(std::string("SDL_ttf could not start, texts are not measured: ") +
                           TTF_GetError());
    }
}

TtfTextMeasure::~TtfTextMeasure() {
    _fonts.reset();  // its fonts close before the library does
    if (_initialised) {
        TTF_Quit();
    }
}

std::optional<FontMetrics> TtfTextMeasure::Metrics(const FontSpec& font) {
    TTF_Font* opened = _initialised ? _fonts->Get(font.bold, font.pixelSize) : nullptr;
    if (opened == nullptr) {
        return std::nullopt;
    }
    return FontMetrics{TTF_FontHeight(opened), TTF_FontLineSkip(opened)};
}

int TtfTextMeasure::Width(std::string_view text, const FontSpec& font) {
    TTF_Font* opened = _initialised ? _fonts->Get(font.bold, font.pixelSize) : nullptr;
    if (opened == nullptr) {
        return 0;
    }
    int width = 0;
    const std::string copy(text);  // SDL_ttf wants it zero-terminated
    TTF_SizeUTF8(opened, copy.c_str(), &width, nullptr);
    return width;
}

}  // namespace deepvein::engine

/*
 * Opens each font on first request and owns the handles until it is destroyed, which has to happen
 * before SDL_ttf is shut down.
 */
#include "engine/backend/sdl/FontCache.h"

#include <cstdlib>
#include <string>

#include "engine/core/EngineLog.h"

namespace deepvein::engine {
namespace {

// Debian's fonts-dejavu-core; DEEPVEIN_FONT_DIR points elsewhere on other systems.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

std::filesystem::path FontDir() {
    const char* overridden = std::getenv("DEEPVEIN_FONT_DIR");
    // A variable that is set but empty counts as unset.
    return overridden != nullptr && *overridden != '\0' ? overridden : kFontDir;
}

}  // namespace

FontCache::FontCache()
    : _regular(FontDir() / "DejaVuSans.ttf"), _bold(FontDir() / "DejaVuSans-Bold.ttf") {}

FontCache::~FontCache() {
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* FontCache::Get(bool bold, int pixelSize, int outline) {
    const Key key{bold, pixelSize, outline};
    if (const auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second;
    }
    const std::filesystem::path& file = bold ? _bold : _regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    // One warning stands for all later failures, whatever the size or weight.
    if (font == nullptr && !_warned) {
        _warned = true;
        EngineLog::Warning("Font \"" + file.string() + "\" could not be opened, texts are not " +
                           "drawn: " + TTF_GetError());
    }
    // The outline is a setting of the handle itself, which is why its width is part of the key.
    if (font != nullptr && outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // A failure is stored as null too, so a missing file is not tried again for every text.
    _fonts.emplace(key, font);
    return font;
}

}  // namespace deepvein::engine

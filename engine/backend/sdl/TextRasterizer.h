#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/FontCache.h"

namespace deepvein::engine {

struct TextBlock;

// A text drawn into pixels. The picture may reach beyond the letters' box (outline, shadow):
// `contentX`/`contentY` say where that box starts in it.
struct RasterizedText {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    int contentX = 0;
    int contentY = 0;
    int contentWidth = 0;
    int contentHeight = 0;
};

// Draws a laid-out text (shadow, outline, letters) at the window scale it was laid out at. No
// surface when its font is missing.
RasterizedText RasterizeText(const TextBlock& block, FontCache& fonts);

}  // namespace deepvein::engine

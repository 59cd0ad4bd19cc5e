#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/FontCache.h"

namespace deepvein::engine {

class Text;

// A text drawn into pixels. The picture may reach beyond the letters' box (outline, shadow):
// `contentX`/`contentY` say where that box starts in it.
struct RasterizedText {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    int contentX = 0;
    int contentY = 0;
    int contentWidth = 0;
    int contentHeight = 0;
};

// Lays out and draws a text widget at `scale` window pixels per canvas pixel, wrapping at
// `maxWidth` canvas pixels when the widget wraps. No surface for an empty text or a missing font.
RasterizedText RasterizeText(const Text& text, float maxWidth, float scale, FontCache& fonts);

}  // namespace deepvein::engine

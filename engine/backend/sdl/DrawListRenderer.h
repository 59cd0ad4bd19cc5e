#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SpriteCache.h"
#include "engine/backend/sdl/TextCache.h"

namespace deepvein::engine {

class DrawList;
class FontCache;
struct DrawCommand;

// Draws a frame's draw list into the window's renderer, command after command; what to draw was
// all decided when the list was built.
class DrawListRenderer {
public:
    // Texts are drawn in `fonts`, the ones they were measured in.
    DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot, FontCache& fonts);

    // Drawn at the list's pixel scale (window pixels per canvas pixel); with a `region`, that part
    // is cleared and only the commands reaching into it are drawn, cut to it (the rest of the
    // window keeps the last frame's pixels).
    void Draw(const DrawList& list, const std::optional<Rect>& region = std::nullopt);
    // Whether a command's rotation shows: false for a sprite that looks the same at any angle
    // about its centre, which is then drawn upright.
    bool TurnShows(const DrawCommand& command);

    const TextCache& Texts() const { return _texts; }

private:
    void DrawImage(const DrawCommand& command);
    SDL_Texture* SpriteOf(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    void SetClip(const std::optional<Rect>& clip);

    SDL_Renderer* _renderer;
    Painter _painter;
    SpriteCache _sprites;
    TextCache _texts;
    float _scale = 1.0f;
    std::optional<Rect> _region;  // this frame's, if it draws only part of the window
};

}  // namespace deepvein::engine

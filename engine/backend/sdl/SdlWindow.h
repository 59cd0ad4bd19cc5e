#pragma once

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/SdlSettings.h"
#include "engine/core/Vec2.h"

namespace deepvein::engine {

// The window and its renderer, showing the portrait canvas letterboxed at any window size. Owns
// SDL's video, font and image libraries for as long as it lives.
class SdlWindow {
public:
    // Throws SdlError when there is no display or no renderer.
    explicit SdlWindow(const SdlSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    SDL_Window* Window() const { return _window; }
    // Window pixels per canvas pixel; texts and vector sprites are rasterised at this scale.
    float PixelScale() const;
    // "software", "opengl", ...: what SDL picked.
    std::string RendererName() const;

    // A touch position (0..1 across the window) on the canvas; false outside the canvas.
    bool TouchToCanvas(float x, float y, Vec2& canvas) const;

    void BeginFrame();
    void Present();
    // The window as drawn so far this frame (canvas and bars), as a PNG. Throws SdlError.
    void SavePng(const std::string& path) const;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace deepvein::engine

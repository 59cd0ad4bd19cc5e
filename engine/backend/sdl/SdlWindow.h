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

    // The player resized the window: kept for the next start.
    void Resized(int width, int height);

    // Clears the whole window for a frame drawn in full.
    void BeginFrame();
    void Present();
    // The window as drawn so far this frame (canvas and bars), as a PNG. Throws SdlError.
    void SavePng(const std::string& path) const;

private:
    // Moves and sizes the window to fit the display it is on, its frame included.
    void FitToDisplay(int width, int height);

    Preferences* _preferences = nullptr;
    SDL_Point _fitted{0, 0};  // the size the window was given, not chosen by the player
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace deepvein::engine

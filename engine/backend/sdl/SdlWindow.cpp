#include "engine/backend/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/backend/sdl/SdlError.h"
#include "engine/backend/sdl/WindowFit.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Scene.h"

namespace deepvein::engine {
namespace {

const int kCanvasWidth = static_cast<int>(kCanvasSize.x);
const int kCanvasHeight = static_cast<int>(kCanvasSize.y);
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
// Set once OpenGL was found drawn by the CPU here: later starts open SDL's software renderer
// straight away, without the OpenGL context whose thread pools would stay for the whole run.
constexpr const char* kCpuOpenGlKey = "OpenGlOnCpu";

WindowBox UsableArea(int display) {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 &&
        SDL_GetDisplayBounds(display, &area) != 0) {
        return {0, 0, 1 << 16, 1 << 16};  // nothing known: as asked
    }
    return {area.x, area.y, area.w, area.h};
}

// The size the player last gave the window, or else the one asked for.
SDL_Point WantedSize(const SdlSettings& settings) {
    SDL_Point size{settings.windowWidth, settings.windowHeight};
    if (settings.preferences != nullptr) {
        const int width = settings.preferences->GetInt(kWidthKey, 0);
        const int height = settings.preferences->GetInt(kHeightKey, 0);
        if (width > 0 && height > 0) {
            size = {width, height};
        }
    }
    return size;
}

SDL_Window* OpenWindow(const SdlSettings& settings) {
    const SDL_Point wanted = WantedSize(settings);
    // The first display's area until the window knows its own; refitted once it is up.
    const WindowBox box = FitWindow(wanted.x, wanted.y, UsableArea(0), {});
    return SDL_CreateWindow(settings.title, box.x, box.y, box.width, box.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// OpenGL drawn by the CPU (Mesa's llvmpipe and kin, as on a virtual display).
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(text, cpu) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

SdlWindow::SdlWindow(const SdlSettings& settings) : _preferences(settings.preferences) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ThrowSdlError("SDL video could not start");
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ThrowSdlError("SDL_ttf could not start");
    }
    IMG_Init(IMG_INIT_PNG);
    // Sprites and texts are scaled: smooth them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Draw calls are many and small: let SDL group them, whichever renderer it picks.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The click that brings the window back to the front is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // A renderer asked for by name (SDL_RENDER_DRIVER) is kept.
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool cpuOpenGl =
        !named && _preferences != nullptr && _preferences->GetInt(kCpuOpenGlKey, 0) != 0;
    if (!cpuOpenGl) {
        // Should this OpenGL be drawn by the CPU, it is only probed: no rasteriser threads. Not
        // left set for the programs the game starts (a browser).
        const bool ownThreadSetting = !named && std::getenv("LP_NUM_THREADS") == nullptr;
        if (ownThreadSetting) {
            setenv("LP_NUM_THREADS", "0", 0);
        }
        _window = OpenWindow(settings);
        if (_window != nullptr) {
            _renderer = SDL_CreateRenderer(_window, -1, flags);
        }
        if (ownThreadSetting) {
            unsetenv("LP_NUM_THREADS");
        }
    }
    // Without a graphics card SDL's own software renderer draws the same picture as OpenGL on
    // the CPU in about half the time. Straight into the X window, not through an OpenGL texture.
    if (cpuOpenGl || (_renderer != nullptr && !named && IsSoftwareOpenGl(_renderer))) {
        if (_renderer != nullptr) {
            SDL_DestroyRenderer(_renderer);
            SDL_DestroyWindow(_window);
            _renderer = nullptr;
            if (_preferences != nullptr) {
                _preferences->SetInt(kCpuOpenGlKey, 1);
                _preferences->Save();
            }
        }
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        _window = OpenWindow(settings);
        if (_window != nullptr) {
            _renderer = SDL_CreateRenderer(_window, -1, flags | SDL_RENDERER_SOFTWARE);
        }
    }
    if (_renderer == nullptr) {
        const std::string reason = SDL_GetError();
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        IMG_Quit();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError("The window could not be opened: " + reason);
    }
    const SDL_Point wanted = WantedSize(settings);
    FitToDisplay(wanted.x, wanted.y);
    SDL_RenderSetLogicalSize(_renderer, kCanvasWidth, kCanvasHeight);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlWindow::FitToDisplay(int width, int height) {
    const int display = std::max(SDL_GetWindowDisplayIndex(_window), 0);
    WindowFrame frame;
    // Unknown (no window manager, or not yet drawn): no frame.
    if (SDL_GetWindowBordersSize(_window, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0) {
        frame = {};
    }
    const WindowBox box = FitWindow(width, height, UsableArea(display), frame);
    int nowWidth = 0;
    int nowHeight = 0;
    SDL_GetWindowSize(_window, &nowWidth, &nowHeight);
    if (nowWidth != box.width || nowHeight != box.height) {
        SDL_SetWindowSize(_window, box.width, box.height);
    }
    _fitted = {box.width, box.height};
    SDL_SetWindowPosition(_window, box.x, box.y);
}

void SdlWindow::Resized(int width, int height) {
    // Some desktops report the game's own sizing as a resize too.
    if (_preferences == nullptr || width <= 0 || height <= 0 ||
        (width == _fitted.x && height == _fitted.y)) {
        return;
    }
    _preferences->SetInt(kWidthKey, width);
    _preferences->SetInt(kHeightKey, height);
    _preferences->Save();
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float SdlWindow::PixelScale() const {
    float x = 1.0f;
    float y = 1.0f;
    SDL_RenderGetScale(_renderer, &x, &y);
    return x > 0.0f ? x : 1.0f;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "unknown";
}

bool SdlWindow::TouchToCanvas(float x, float y, Vec2& canvas) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    float logicalX = 0.0f;
    float logicalY = 0.0f;
    SDL_RenderWindowToLogical(_renderer, static_cast<int>(x * static_cast<float>(width)),
                              static_cast<int>(y * static_cast<float>(height)), &logicalX,
                              &logicalY);
    canvas = {logicalX, logicalY};
    return logicalX >= 0.0f && logicalY >= 0.0f && logicalX < kCanvasSize.x &&
           logicalY < kCanvasSize.y;
}

void SdlWindow::BeginFrame() {
    // The bars around the canvas, then the canvas itself.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
}

void SdlWindow::Present() {
    SDL_RenderPresent(_renderer);
}

void SdlWindow::SavePng(const std::string& path) const {
    // The whole window, bars included: the read takes window pixels, not canvas ones.
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
        ThrowSdlError("screenshot: the window size is unknown");
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) {
        ThrowSdlError("screenshot: no memory for " + std::to_string(width) + "x" +
                      std::to_string(height));
    }
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    const SDL_Rect whole{0, 0, width, height};
    if (SDL_RenderReadPixels(_renderer, &whole, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        ThrowSdlError("screenshot: the frame could not be read");
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        ThrowSdlError("screenshot: \"" + path + "\" could not be written");
    }
}

}  // namespace deepvein::engine

#pragma once

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/FillCache.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/FillMethod.h"

namespace deepvein::engine {

// Where and how one quad is drawn: its canvas rectangle, the rotation about its pivot and the
// tint (alpha already multiplied by the node's).
struct Placement {
    Rect rect;
    Vec2 pivot;             // on the canvas
    float rotation = 0.0f;  // degrees clockwise
    Color tint;
};

// Draws the renderer's primitives in canvas coordinates: rectangles (square or rounded), textured
// quads, and images cut by a horizontal, vertical or radial fill. On SDL's software renderer it
// takes the paths that renderer draws fastest (see FillCache), with the same result.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Window pixels per canvas pixel, for the rounded corners' resolution.
    void SetScale(float scale) { _scale = scale; }

    // A texture (null: plain colour) over the whole placement.
    void Quad(SDL_Texture* texture, const Placement& at);
    void RoundedRect(const Placement& at, float radius);
    // The part of an image its fill shows; `amount` in 0..1.
    void Filled(SDL_Texture* texture, const Placement& at, FillMethod method, float amount);
    // An unfilled frame `thickness` canvas pixels wide, inside the rectangle.
    void Frame(const Rect& rect, float thickness, const Color& color);
    // Once a frame, after drawing: lets go of textures not used lately.
    void EndFrame() { _fills.EndFrame(); }

private:
    // A fan around vertex 0 (its uv included) through the other vertices, transformed by `at`.
    void Fan(SDL_Texture* texture, const Placement& at, const SDL_FPoint* points, int count,
             bool closed);
    // The fan of a radial fill, clockwise from the top.
    void RadialFan(SDL_Texture* texture, const Placement& at, float amount);
    SDL_Vertex Vertex(const Placement& at, SDL_FPoint point, const SDL_Color& color) const;
    // Upright plain-colour rectangles, the way the renderer fills them fastest.
    void FillRects(const SDL_FRect* rects, int count, const SDL_Color& color);
    // A radial cut drawn from its cached texture; false when it must be drawn as triangles.
    bool CachedRadial(SDL_Texture* texture, const Placement& at, float amount);
    // A quarter disc (white, edge smoothed) `pixels` wide, turned `turn` quarters clockwise from
    // the top-left corner's (its centre at the bottom-right). Turned here, not when drawn: a
    // turned copy is slow in the software renderer.
    SDL_Texture* Corner(int pixels, int turn);

    SDL_Renderer* _renderer;
    bool _software = false;
    float _scale = 1.0f;
    FillCache _fills;
    std::map<std::pair<int, int>, SDL_Texture*> _corners;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

SDL_Color ToSdlColor(const Color& color);

}  // namespace deepvein::engine

#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/Image.h"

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
// quads, and images cut by a horizontal, vertical or radial fill.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Window pixels per canvas pixel, for the rounded corners' resolution.
    void SetScale(float scale) { scale_ = scale; }

    // A texture (null: plain colour) over the whole placement.
    void Quad(SDL_Texture* texture, const Placement& at);
    void RoundedRect(const Placement& at, float radius);
    // The part of an image its fill shows; `amount` in 0..1.
    void Filled(SDL_Texture* texture, const Placement& at, FillMethod method, float amount);
    // An unfilled frame `thickness` canvas pixels wide, inside the rectangle.
    void Frame(const Rect& rect, float thickness, const Color& color);

private:
    // A fan around vertex 0 (its uv included) through the other vertices, transformed by `at`.
    void Fan(SDL_Texture* texture, const Placement& at, const std::vector<SDL_FPoint>& points,
             bool closed);
    SDL_Vertex Vertex(const Placement& at, SDL_FPoint point, const SDL_Color& color) const;
    // A quarter disc (white, edge smoothed) `pixels` wide, its centre at the bottom-right.
    SDL_Texture* Corner(int pixels);

    SDL_Renderer* renderer_;
    float scale_ = 1.0f;
    std::map<int, SDL_Texture*> corners_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

SDL_Color ToSdlColor(const Color& color);

}  // namespace deepvein::engine

/*
 * Draws rounded rectangles through the painter and reads the pixels back to find gaps and overlaps
 * between the pieces of a shape. `Draw` clears the surface and paints one shape at a given scale;
 * `Holes` then works out which pixels must be filled and lists those that are not. An empty list
 * means an even shape, so the tests compare against an empty string. Shapes have to stay within
 * the 800 by 800 surface, since `Pixel` does not check its coordinates.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "engine/backend/sdl/Painter.h"

namespace deepvein::engine {
namespace {

constexpr SDL_Color kFill{40, 80, 160, 255};

// SDL's software renderer drawing into a black surface in memory: no display needed.
class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 800, 800, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_NE(_surface, nullptr) << SDL_GetError();
        _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
        ASSERT_NE(_renderer, nullptr) << SDL_GetError();
        // Without blending, the alpha of a translucent tint would not mix with the background.
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
        _painter = std::make_unique<Painter>(_renderer.get());
    }

    void Draw(const Rect& rect, float radius, float scale, float alpha = 1.0f) {
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderSetScale(_renderer.get(), 1.0f, 1.0f);
        SDL_RenderClear(_renderer.get());
        SDL_RenderSetScale(_renderer.get(), scale, scale);
        // The renderer's scale is set on the line above, but the painter is told of it separately;
        // the two must agree.
        _painter->SetScale(scale);
        Placement at;
        at.rect = rect;
        at.tint = {kFill.r / 255.0f, kFill.g / 255.0f, kFill.b / 255.0f, alpha};
        _painter->RoundedRect(at, radius);
        // SDL may queue drawing commands, so the surface is sure to hold the shape only after a
        // flush.
        SDL_RenderFlush(_renderer.get());
    }

    SDL_Color Pixel(int x, int y) const {
        // The pitch is counted in bytes and may include padding, so the row is found through a
        // byte pointer before it is read as 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], _surface->format, &r, &g, &b);
        return {r, g, b, 255};
    }

    // Pixels well inside the rounded shape (in window pixels) that are not the fill: a seam.
    std::string Holes(const Rect& rect, float radius, float scale, SDL_Color fill = kFill) const {
        const float x0 = rect.x * scale;
        const float y0 = rect.y * scale;
        const float x1 = (rect.x + rect.width) * scale;
        const float y1 = (rect.y + rect.height) * scale;
        const float r = radius * scale;
        std::ostringstream holes;
        int count = 0;
        for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
            for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
                // How deep the pixel's centre lies inside the rounded rectangle.
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                // `dx` and `dy` tell how far the pixel lies beyond the centre of the nearest
                // corner's arc, and are 0 between the corners. With a radius of 14, a centre 5
                // pixels from both sides has dx = dy = 9, a distance of 12.7 and a depth of 1.3,
                // though either side alone would give 5.
                const float dx = std::max({x0 + r - cx, cx - (x1 - r), 0.0f});
                const float dy = std::max({y0 + r - cy, cy - (y1 - r), 0.0f});
                const float depth =
                    std::min({cx - x0, x1 - cx, cy - y0, y1 - cy, r - std::hypot(dx, dy)});
                // Pixels near the outline may be blended with the background, so only those at
                // least 2 pixels deep have to match the fill.
                if (depth < 2.0f) {
                    continue;
                }
                const SDL_Color c = Pixel(x, y);
                // A difference of up to 2 per channel is allowed for rounding in the blending.
                if (std::abs(c.r - fill.r) > 2 || std::abs(c.g - fill.g) > 2 ||
                    std::abs(c.b - fill.b) > 2) {
                    // Names at most 20 pixels, to keep the message of a failing test readable.
                    if (++count <= 20) {
                        holes << '(' << x << ',' << y << ") ";
                    }
                }
            }
        }
        return holes.str();
    }

    // The software renderer draws into the surface, and the painter uses the renderer. Members are
    // destroyed in reverse order, so this order takes down the painter first and the surface last.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> _surface{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<Painter> _painter;
};

TEST_F(PainterTest, RoundedPanelsHaveNoSeamsAtAnyScaleOrSize) {
    // The window scales of 540x960, 720x1280 and a 768-pixel-high screen, and a button's sizes
    // through its press pulse.
    for (const float scale : {1.0f, 720.0f / 540.0f, 768.0f / 960.0f, 1.37f}) {
        for (const float pulse : {1.0f, 0.97f, 0.9313f, 1.043f, 1.1f}) {
            // Fractional positions and sizes put the edges between whole pixels, where
            // neighbouring pieces rounded differently would leave a seam.
            const Rect button{33.3f + 5 * pulse, 41.7f, 232.0f * pulse, 64.0f * pulse};
            SCOPED_TRACE("scale " + std::to_string(scale) + " pulse " + std::to_string(pulse));
            Draw(button, 14.0f, scale);
            EXPECT_EQ(Holes(button, 14.0f, scale), "");
        }
    }
}

TEST_F(PainterTest, ATranslucentPanelIsEvenWithNoPartDrawnTwice) {
    const Rect bar{16.4f, 16.6f, 300.3f, 64.0f};
    // Half alpha over black halves each channel: 160 becomes 80. Where two pieces overlapped, the
    // second coat would raise it to 120, far outside the tolerance, so `Holes` finds overlaps as
    // well as gaps.
    const auto dimmed = [](Uint8 c) { return static_cast<Uint8>(std::lround(c * 0.5f)); };
    const SDL_Color half{dimmed(kFill.r), dimmed(kFill.g), dimmed(kFill.b), 255};
    for (const float scale : {1.0f, 720.0f / 540.0f, 768.0f / 960.0f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Draw(bar, 32.0f, scale, 0.5f);
        EXPECT_EQ(Holes(bar, 32.0f, scale, half), "");
    }
}

TEST_F(PainterTest, ARadiusLargerThanHalfTheSideMakesAPill) {
    const Rect pill{10.25f, 10.5f, 200.0f, 40.0f};
    Draw(pill, 100.0f, 1.25f);
    // The radius of 100 must be cut to half the height of 40, so the shape is checked as one with
    // a radius of 20.
    EXPECT_EQ(Holes(pill, 20.0f, 1.25f), "");
    // The far corner of the bounding box stays background.
    const SDL_Color corner = Pixel(static_cast<int>(10.25f * 1.25f) + 1, 14);
    EXPECT_EQ(corner.r, 0);
}

}  // namespace
}  // namespace deepvein::engine

// A frame drawn again only where it changed must be the picture a whole draw gives: checked on
// SDL's software renderer drawing into memory, with the game's own sprites.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAssets.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/FrameDamage.h"
#include "engine/backend/sdl/TtfTextMeasure.h"
#include "engine/render/DrawList.h"

namespace deepvein::engine {
namespace {

// What may differ between two frames: a glow turning behind a block, a marker rising over it, a
// bar filling.
struct Look {
    float glowRotation = 0;
    float markerY = -1;  // none
    float barAmount = 0.4f;
};

DrawList Screen(const Look& look) {
    DrawList list;
    DrawCommand& back = list.Add(DrawKind::Rect);
    back.rect = {0, 0, 540, 960};
    back.color = {0.15f, 0.1f, 0.08f, 1};
    DrawCommand& glow = list.Add(DrawKind::Sprite);
    glow.rect = {10, 240, 520, 520};
    glow.pivot = glow.rect.Center();
    glow.rotation = look.glowRotation;
    glow.sprite = "icons/glow.svg";
    glow.color = Color::White();
    DrawCommand& ore = list.Add(DrawKind::Sprite);
    ore.rect = {140, 370, 260, 260};
    ore.pivot = ore.rect.Center();
    ore.sprite = "icons/ore.svg";
    ore.color = Color::White();
    if (look.markerY >= 0) {
        DrawCommand& marker = list.Add(DrawKind::RoundedRect);
        marker.rect = {240, look.markerY, 60, 24};
        marker.radius = 6;
        marker.color = {1, 0.85f, 0.2f, 0.8f};
    }
    DrawCommand& bar = list.Add(DrawKind::Rect);
    bar.rect = {20, 900, 500, 20};
    bar.fill = FillMethod::Horizontal;
    bar.amount = look.barAmount;
    bar.color = {0.9f, 0.7f, 0.1f, 1};
    return list;
}

class PartialRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& surface : _surfaces) {
            surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888));
            ASSERT_NE(surface, nullptr) << SDL_GetError();
        }
    }

    // A renderer of its own per surface, as a window has.
    DrawListRenderer& RendererFor(int which) {
        if (!_renderers[which]) {
            _sdl[which].reset(SDL_CreateSoftwareRenderer(_surfaces[which].get()));
            SDL_SetRenderDrawBlendMode(_sdl[which].get(), SDL_BLENDMODE_BLEND);
            _renderers[which] = std::make_unique<DrawListRenderer>(
                _sdl[which].get(), TextAssets::DefaultRoot(), _measure.Fonts());
        }
        return *_renderers[which];
    }

    void Whole(int which, const DrawList& list) {
        SDL_Renderer* sdl = (RendererFor(which), _sdl[which].get());
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        _renderers[which]->Draw(list);
        SDL_RenderFlush(sdl);
    }

    // Draws `after` over `before` only where it changed; false when nothing was drawn.
    bool Partial(int which, const DrawList& before, const DrawList& after) {
        DrawListRenderer& renderer = RendererFor(which);
        const FrameDamage::TurnShows turnShows = [&renderer](const DrawCommand& command) {
            return renderer.TurnShows(command);
        };
        const auto damage = FrameDamage::Between(before, after, turnShows);
        if (!damage) {
            return false;
        }
        renderer.Draw(after, FrameDamage::Widen(after, *damage, turnShows));
        SDL_RenderFlush(_sdl[which].get());
        return true;
    }

    bool SamePixels() const {
        const SDL_Surface& a = *_surfaces[0];
        const SDL_Surface& b = *_surfaces[1];
        return std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h) == 0;
    }

    TtfTextMeasure _measure;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> _surfaces[2] = {
        {nullptr, SDL_FreeSurface}, {nullptr, SDL_FreeSurface}};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _sdl[2] = {
        {nullptr, SDL_DestroyRenderer}, {nullptr, SDL_DestroyRenderer}};
    std::unique_ptr<DrawListRenderer> _renderers[2];
};

TEST_F(PartialRedrawTest, DrawingWhatChangedGivesTheWholeDrawsPicture) {
    // Each step of a tap's marker rising over the block, then the bar filling: surface 1 keeps
    // its pixels and is drawn only where they change, surface 0 is drawn whole every time.
    const std::vector<Look> steps = {{.markerY = 470},
                                     {.markerY = 452.5f},
                                     {.markerY = 431.25f, .barAmount = 0.45f},
                                     {.markerY = 405},
                                     {}};
    Look last;
    Whole(1, Screen(last));
    for (const Look& step : steps) {
        ASSERT_TRUE(Partial(1, Screen(last), Screen(step)));
        Whole(0, Screen(step));
        EXPECT_TRUE(SamePixels()) << "marker at " << step.markerY;
        last = step;
    }
}

TEST_F(PartialRedrawTest, ARoundGlowTurnsWithoutAPixelToDraw) {
    DrawListRenderer& renderer = RendererFor(1);
    const DrawList turned = Screen({.glowRotation = 33});
    EXPECT_FALSE(renderer.TurnShows(turned[1]));  // the glow: a radial gradient
    EXPECT_FALSE(Partial(1, Screen({}), turned));
}

TEST_F(PartialRedrawTest, AnImageThatLooksDifferentTurnedIsTurned) {
    DrawListRenderer& renderer = RendererFor(0);
    DrawList list = Screen({});
    DrawCommand& ore = list.Add(DrawKind::Sprite);
    ore = list[2];
    ore.rotation = 33;
    EXPECT_TRUE(renderer.TurnShows(ore));
    // Off its own centre even a round image moves as it turns.
    DrawCommand& glow = list.Add(DrawKind::Sprite);
    glow = list[1];
    glow.rotation = 33;
    glow.pivot = {0, 0};
    EXPECT_TRUE(renderer.TurnShows(glow));
}

}  // namespace
}  // namespace deepvein::engine

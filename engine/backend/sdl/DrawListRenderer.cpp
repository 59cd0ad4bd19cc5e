/*
 * Walks a draw list in order and hands each command to the painter, fetching sprite and text
 * textures from their caches on the way. Draw stores the pixel scale and the optional region
 * first, because the helpers read both: sprite sizes and text placement depend on the scale, and
 * SetClip cuts each clip to the region. Both caches of per-frame work are told at the end that the
 * frame is over.
 */
#include "engine/backend/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/FrameDamage.h"
#include "engine/render/DrawList.h"

namespace deepvein::engine {
namespace {

int Pixels(float canvas, float scale) {
    // Rounds up so a texture is not smaller than its place, and never to zero: 10.2 canvas units
    // at scale 1.5 make 16 pixels.
    return std::max(1, static_cast<int>(std::ceil(canvas * scale)));
}

Placement PlaceOf(const DrawCommand& command, const Rect& rect, const Color& tint) {
    Color color = tint;
    color.a *= command.alpha;
    return Placement{rect, command.pivot, command.rotation, color};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                                   FontCache& fonts)
    : _renderer(renderer),
      _painter(renderer),
      _sprites(renderer, std::move(assetsRoot)),
      _texts(renderer, fonts) {}

void DrawListRenderer::Draw(const DrawList& list, const std::optional<Rect>& region) {
    _scale = list.PixelScale();
    _painter.SetScale(_scale);
    _region = region;
    // With a region set, this clips to the region rather than lifting the clip, so it must follow
    // the assignment above and precede the clearing.
    SetClip(std::nullopt);
    if (_region) {
        // Black, as around the canvas, before the frame's own backdrop covers it.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        // One unit larger on each side to cover the edge pixels that the clip's outward rounding
        // lets in; the clip cuts off the rest.
        const SDL_FRect all{region->x - 1, region->y - 1, region->width + 2, region->height + 2};
        SDL_RenderFillRectF(_renderer, &all);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    for (const DrawCommand& command : list) {
        // Clip commands run even when they lie outside the region, since later commands depend on
        // the clip they leave behind.
        if (_region && command.kind != DrawKind::PushClip && command.kind != DrawKind::PopClip) {
            const std::optional<Rect> reach = FrameDamage::Reach(command, TurnShows(command));
            if (!reach || !Intersect(*reach, *_region)) {
                if (command.kind == DrawKind::Text) {
                    _texts.Get(command);  // still on screen: kept, not drawn
                }
                continue;
            }
        }
        switch (command.kind) {
            case DrawKind::Rect:
            case DrawKind::Sprite:
                DrawImage(command);
                break;
            case DrawKind::RoundedRect:
                _painter.RoundedRect(PlaceOf(command, command.rect, command.color), command.radius);
                break;
            case DrawKind::Text:
                DrawText(command);
                break;
            case DrawKind::Frame:
                _painter.Frame(command.rect, command.thickness, command.DrawnColor());
                break;
            case DrawKind::PushClip:
                SetClip(command.rect);
                break;
            case DrawKind::PopClip:
                // The command carries the clip to return to, so no stack is kept here.
                SetClip(command.clip);
                break;
        }
    }
    // The region must go first, or SetClip would leave the window clipped to it.
    _region.reset();
    SetClip(std::nullopt);
    _texts.EndFrame();
    _painter.EndFrame();
}

SDL_Texture* DrawListRenderer::SpriteOf(const DrawCommand& command) {
    return _sprites.Get(command.sprite, Pixels(command.rect.width, _scale),
                        Pixels(command.rect.height, _scale));
}

// The cheap tests come first, so a texture is fetched only for an unfilled sprite turned about its
// own centre. A sprite without a texture counts as turning. The lookup uses the scale of the
// latest Draw.
bool DrawListRenderer::TurnShows(const DrawCommand& command) {
    if (command.rotation == 0.0f) {
        return false;
    }
    if (command.kind != DrawKind::Sprite || command.fill != FillMethod::None) {
        return true;
    }
    // Turned about its own centre, a round image stays where it was.
    const Vec2 centre = command.rect.Center();
    if (std::fabs(centre.x - command.pivot.x) > 0.01f ||
        std::fabs(centre.y - command.pivot.y) > 0.01f) {
        return true;
    }
    SDL_Texture* texture = SpriteOf(command);
    return texture == nullptr || !_sprites.LooksTheSameTurned(texture);
}

void DrawListRenderer::DrawImage(const DrawCommand& command) {
    Placement at = PlaceOf(command, command.rect, command.color);
    SDL_Texture* texture = nullptr;
    if (command.kind == DrawKind::Sprite) {
        texture = SpriteOf(command);
        if (!TurnShows(command)) {
            at.rotation = 0.0f;
        }
    }
    // A partly filled image skips the rounded panel and goes to Filled even without a texture.
    const bool whole = command.fill == FillMethod::None || command.amount >= 1.0f;
    if (texture == nullptr && whole && command.radius > 0.0f) {
        _painter.RoundedRect(at, command.radius);  // a sprite that cannot load shows its panel
        return;
    }
    _painter.Filled(texture, at, command.fill, command.amount);
}

void DrawListRenderer::DrawText(const DrawCommand& command) {
    const TextTexture* made = _texts.Get(command);
    if (made == nullptr) {
        return;
    }
    // Converts texture pixels to canvas units: with a command scale of 1 and a pixel scale of 2, a
    // texture 100 pixels wide covers 50 units. Subtracting the content offset puts the text
    // itself, not the texture's corner, at the command's position.
    const float toCanvasX = command.scale.x / _scale;
    const float toCanvasY = command.scale.y / _scale;
    const Rect where{command.rect.x - static_cast<float>(made->contentX) * toCanvasX,
                     command.rect.y - static_cast<float>(made->contentY) * toCanvasY,
                     static_cast<float>(made->width) * toCanvasX,
                     static_cast<float>(made->height) * toCanvasY};
    // The colours are in the texture; only the opacity is applied here.
    _painter.Quad(made->texture, PlaceOf(command, where, Color::White()));
}

void DrawListRenderer::SetClip(const std::optional<Rect>& wanted) {
    std::optional<Rect> clip = wanted;
    if (_region) {
        clip = clip ? Intersect(*clip, *_region) : _region;
        if (!clip) {
            // An empty intersection cannot be passed on as no clip, because that would switch
            // clipping off and draw everything.
            clip = Rect{-4.0f, -4.0f, 1.0f, 1.0f};  // off the canvas: nothing of it is drawn
        }
    }
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Rounds outwards so partly covered pixels stay inside: x 10.4 with width 5.2 gives 10 to 16,
    // a width of 6.
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->width));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace deepvein::engine

/*
 * Plays a draw list back through SDL. Draw takes the list's pixel scale, hands it to the painter
 * and sends each command on, either straight to the painter or by way of the sprite and text
 * caches. The scale stays in _scale because DrawImage and DrawText convert between canvas units
 * and window pixels with it.
 */
#include "engine/backend/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace deepvein::engine {
namespace {

// Rounds up and gives at least 1, so no sprite is requested at size zero: 10.2 canvas units at
// scale 1.5 are 15.3, hence 16 pixels.
int Pixels(float canvas, float scale) {
    return std::max(1, static_cast<int>(std::ceil(canvas * scale)));
}

Placement PlaceOf(const DrawCommand& command, const Rect& rect, const Color& tint) {
    Color color = tint;
    // The two opacities multiply: a colour alpha of 0.5 under a command alpha of 0.5 draws at
    // 0.25.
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

void DrawListRenderer::Draw(const DrawList& list) {
    _scale = list.PixelScale();
    _painter.SetScale(_scale);
    for (const DrawCommand& command : list) {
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
                // The pop command carries the clip to go back to, so no stack is kept here.
                SetClip(command.clip);
                break;
        }
    }
    // The clip is renderer state and would carry over into whatever is drawn next.
    SetClip(std::nullopt);
    _texts.EndFrame();
    _painter.EndFrame();
}

void DrawListRenderer::DrawImage(const DrawCommand& command) {
    const Placement at = PlaceOf(command, command.rect, command.color);
    SDL_Texture* texture = nullptr;
    if (command.kind == DrawKind::Sprite) {
        texture = _sprites.Get(command.sprite, Pixels(command.rect.width, _scale),
                               Pixels(command.rect.height, _scale));
    }
    // A partial fill cannot use the rounded fallback, as RoundedRect knows no amount.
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
    // The texture is measured in window pixels, so dividing by _scale gives canvas units: at scale
    // 2 and a command scale of 1, 100 pixels are 50 units. The offset below puts the texture's
    // content point, not its corner, on the command's position.
    const float toCanvasX = command.scale.x / _scale;
    const float toCanvasY = command.scale.y / _scale;
    const Rect where{command.rect.x - static_cast<float>(made->contentX) * toCanvasX,
                     command.rect.y - static_cast<float>(made->contentY) * toCanvasY,
                     static_cast<float>(made->width) * toCanvasX,
                     static_cast<float>(made->height) * toCanvasY};
    // The colours are in the texture; only the opacity is applied here.
    _painter.Quad(made->texture, PlaceOf(command, where, Color::White()));
}

void DrawListRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Rounded outwards, so partly covered edges are not cut off: x 10.4 with width 5.2 runs from
    // 10 to 16.
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->width));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace deepvein::engine

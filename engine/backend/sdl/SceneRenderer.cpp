/*
 * Walks the scene tree once a frame and turns each visible component into Painter calls in canvas
 * coordinates. Visit carries the multiplied alpha and the current clip down the recursion, while
 * the Draw methods fetch textures from the sprite and text caches and place them. The window scale
 * set at the start of Draw is shared by all of them, so it must be stored before the first Visit.
 * The caches are told the frame is over only after the whole tree is drawn.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

constexpr Color kTrackColor{0.0f, 0.0f, 0.0f, 0.4f};
constexpr Color kBarColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kFocusColor{1.0f, 0.84f, 0.0f, 1.0f};
constexpr float kScrollBarWidth = 4.0f;

// Rectangles that only touch, or have no area, count as not overlapping, so a returned rectangle
// always has a positive size.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return Rect{left, top, right - left, bottom - top};
}

Color WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Rounded up and at least 1, so a texture is never requested with a zero size: 10.2 canvas pixels
// at scale 1.5 make 16.
int Pixels(float canvas, float scale) {
    return std::max(1, static_cast<int>(std::ceil(canvas * scale)));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : _renderer(renderer),
      _painter(renderer),
      _sprites(renderer, std::move(assetsRoot)),
      _texts(renderer) {}

void SceneRenderer::Draw(Scene& scene, float scale) {
    _scale = scale;
    _painter.SetScale(scale);
    // Cleared each frame and set again by DrawInputField, so a field that lost the focus or is no
    // longer drawn stops being reported.
    _focused.Reset();
    for (const auto& top : scene.Root().Children()) {
        Visit(*top, 1.0f, std::nullopt);
    }
    SetClip(std::nullopt);
    _texts.EndFrame();
    _painter.EndFrame();
}

void SceneRenderer::Visit(Node& node, float parentAlpha, const std::optional<Rect>& clip) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    // Alpha multiplies down the tree, so once it reaches zero the whole subtree can be skipped:
    // 0.5 under 0.5 draws at 0.25.
    const float alpha = parentAlpha * node.Alpha();
    if (alpha <= 0.0f) {
        return;
    }
    const Rect rect = node.WorldRect();
    // Applies to this node's own components only. Its children are still visited, as they may lie
    // outside its rectangle and inside the clip.
    const bool seen = !clip || Intersect(rect, *clip).has_value();
    const ScrollView* scroll = nullptr;
    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        Component* c = component.get();
        // Only remembered here: the bar is drawn after the children, or the content would cover
        // it.
        if (auto* view = dynamic_cast<const ScrollView*>(c)) {
            scroll = view;
        }
        if (!seen) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(c)) {
            DrawImage(*image, node, alpha);
        } else if (auto* text = dynamic_cast<const Text*>(c)) {
            DrawText(*text, node, alpha);
        } else if (auto* slider = dynamic_cast<const Slider*>(c)) {
            DrawSlider(*slider, node, alpha);
        } else if (auto* field = dynamic_cast<InputField*>(c)) {
            DrawInputField(*field, node, alpha);
        }
    }
    if (node.ChildCount() > 0) {
        std::optional<Rect> inner = clip;
        if (node.ClipsChildren()) {
            // Nested clips can only shrink: the new one is the overlap with the one inherited.
            inner = clip ? Intersect(*clip, rect) : std::optional<Rect>(rect);
            // Nothing needs undoing on this return, since the renderer's clip is still the
            // caller's. The scroll bar is not lost either: `seen` is false whenever this overlap
            // is empty.
            if (!inner) {
                return;  // nothing inside can show
            }
            SetClip(inner);
        }
        for (const auto& child : node.Children()) {
            Visit(*child, alpha, inner);
        }
        // The next sibling and this node's scroll bar are drawn under the caller's clip, so it has
        // to be put back here.
        if (node.ClipsChildren()) {
            SetClip(clip);
        }
    }
    if (scroll != nullptr && seen) {
        DrawScrollBar(*scroll, node, alpha);
    }
}

Placement SceneRenderer::PlaceOf(const Node& node, const Rect& rect, const Color& tint,
                                 float alpha) const {
    return Placement{rect, node.WorldPosition(), node.GetTransform().rotation,
                     WithAlpha(tint, alpha)};
}

void SceneRenderer::DrawImage(const Image& image, const Node& node, float alpha) {
    if (image.GetColor().a * alpha <= 0.0f) {
        return;
    }
    const Rect rect = node.WorldRect();
    const Placement at = PlaceOf(node, rect, image.GetColor(), alpha);
    SDL_Texture* texture = nullptr;
    if (!image.Sprite().empty()) {
        texture =
            _sprites.Get(image.Sprite(), Pixels(rect.width, _scale), Pixels(rect.height, _scale));
    }
    // Rounded corners are drawn only for a plain-colour image shown in full. With a texture or a
    // partial fill the radius is ignored and Filled draws the image.
    const bool whole = image.GetFillMethod() == FillMethod::None || image.FillAmount() >= 1.0f;
    if (texture == nullptr && whole && image.CornerRadius() > 0.0f) {
        _painter.RoundedRect(at, image.CornerRadius() * node.WorldScale().x);
        return;
    }
    _painter.Filled(texture, at, image.GetFillMethod(), image.FillAmount());
}

void SceneRenderer::DrawText(const Text& text, const Node& node, float alpha) {
    const Rect rect = node.WorldRect();
    const Vec2 worldScale = node.WorldScale();
    // Also guards the divisions by the world scale below.
    if (worldScale.x <= 0.0f || worldScale.y <= 0.0f) {
        return;
    }
    // Laid out at the unscaled size, so a pulsing button does not re-wrap its label.
    const TextTexture* made = _texts.Get(text, rect.width / worldScale.x, _scale);
    if (made == nullptr) {
        return;
    }
    // Texture pixels were made at `_scale` per canvas pixel, so dividing by it gives canvas units:
    // at scale 2 and world scale 1, 200 pixels cover 100 units.
    const float toCanvasX = worldScale.x / _scale;
    const float toCanvasY = worldScale.y / _scale;
    const float contentWidth = static_cast<float>(made->contentWidth) * toCanvasX;
    const float contentHeight = static_cast<float>(made->contentHeight) * toCanvasY;
    float x = rect.x;
    if (text.Alignment() == TextAlignment::Center) {
        x += (rect.width - contentWidth) * 0.5f;
    } else if (text.Alignment() == TextAlignment::Right) {
        x += rect.width - contentWidth;
    }
    const float y = rect.y + (rect.height - contentHeight) * 0.5f;
    // Alignment was worked out for the content, which starts at contentX, contentY inside the
    // texture. Shifting the quad back by that offset puts the content, not the texture's edge, at
    // x, y.
    const Rect where{x - static_cast<float>(made->contentX) * toCanvasX,
                     y - static_cast<float>(made->contentY) * toCanvasY,
                     static_cast<float>(made->width) * toCanvasX,
                     static_cast<float>(made->height) * toCanvasY};
    // The colours are in the texture; only the node's alpha is applied here.
    _painter.Quad(made->texture, PlaceOf(node, where, Color::White(), alpha));
}

void SceneRenderer::DrawSlider(const Slider& slider, const Node& node, float alpha) {
    if (slider.Fill() != nullptr) {
        return;  // its fill image shows the value
    }
    const Rect rect = node.WorldRect();
    _painter.Quad(nullptr, PlaceOf(node, rect, kTrackColor, alpha));
    Rect bar = rect;
    // The bar keeps the track's left edge and shrinks from the right; clamping keeps it inside the
    // track.
    bar.width *= std::clamp(slider.Normalized(), 0.0f, 1.0f);
    _painter.Quad(nullptr, PlaceOf(node, bar, kBarColor, alpha));
}

void SceneRenderer::DrawInputField(InputField& field, const Node& node, float alpha) {
    if (!field.Focused()) {
        return;
    }
    _focused = field;
    _painter.Frame(node.WorldRect(), 2.0f, WithAlpha(kFocusColor, alpha));
}

void SceneRenderer::DrawScrollBar(const ScrollView& view, const Node& node, float alpha) {
    const Node* content = view.Content();
    const float range = view.MaxPosition().y;
    if (content == nullptr || !view.Vertical() || range <= 0.0f) {
        return;
    }
    const Rect rect = node.WorldRect();
    const float contentHeight = rect.height + range;
    // The thumb takes the share of the height that the view takes of the content: height 200 and
    // range 600 give 200 * 200 / 800 = 50. The minimum of 16 keeps it visible on very long
    // content.
    const float thumb = std::max(rect.height * rect.height / contentHeight, 16.0f);
    const float at = std::clamp(view.ContentPosition().y / range, 0.0f, 1.0f);
    // The thumb travels only the height it leaves free, so at 1 its bottom meets the view's: with
    // height 200 and thumb 50, halfway is 75 down.
    const Rect bar{rect.x + rect.width - kScrollBarWidth, rect.y + (rect.height - thumb) * at,
                   kScrollBarWidth, thumb};
    _painter.Quad(nullptr, Placement{bar, {}, 0.0f, WithAlpha(kBarColor, alpha * 0.6f)});
}

void SceneRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Rounded outwards so partly covered edge pixels are kept: x 10.4 with width 5.2 becomes 10 to
    // 16. The width is taken from the rounded edges, as rounding it alone could lose a column.
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->width));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace deepvein::engine

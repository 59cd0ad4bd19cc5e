/*
 * Turns shapes given in canvas units into SDL drawing calls. Filled passes whole images to Quad,
 * cuts upright bars itself and leaves the other partial fills to Fan, which builds the triangles;
 * radial cuts try CachedRadial first. On SDL's software renderer, FillRects and CachedRadial
 * replace slow blends with textures from _fills, sized in window pixels through _scale, so the
 * scale must be set before drawing. Code that changes the renderer's draw blend mode sets it back
 * to blending, which the other fills count on.
 */
#include "engine/backend/sdl/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

namespace deepvein::engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCornerSegments = 6;
// The centre, then seven points per corner, since six segments have seven ends: 1 + 4 * 7 = 29.
constexpr int kRoundedPoints = 1 + 4 * (kCornerSegments + 1);
// Software renderer: below this width an opaque fill is fastest unblended (its vector fill only
// starts on longer rows, and streams them slowly); above this area a translucent fill is fastest
// as a blended blit.
constexpr int kNarrowPixels = 16;
constexpr int kBlockPixels = 1024;

// Clamps first, so the cast cannot overflow, then rounds to nearest: 0.5 becomes 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_FRect ToFRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The point of the unit square's edge seen from its centre at `degrees` clockwise from the top.
SDL_FPoint EdgePoint(float degrees) {
    const float radians = degrees * kPi / 180.0f;
    const float dx = std::sin(radians);
    const float dy = -std::cos(radians);
    // Stretches the direction until its larger part reaches the edge, half a side away. At 45
    // degrees both parts and the reach are about 0.707, which gives the corner (1, 0). The larger
    // part is never below that, so the division is sound for any angle.
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

// Converts texture fractions to whole texels. At least one texel remains, so a thin cut does not
// ask for an empty source: 0.004 of a 100-texel width rounds to 0 and is widened to 1.
SDL_Rect ToSourceRect(SDL_Texture* texture, float u0, float v0, float u1, float v1) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const auto x0 = static_cast<int>(std::lround(u0 * static_cast<float>(width)));
    const auto y0 = static_cast<int>(std::lround(v0 * static_cast<float>(height)));
    const auto x1 = static_cast<int>(std::lround(u1 * static_cast<float>(width)));
    const auto y1 = static_cast<int>(std::lround(v1 * static_cast<float>(height)));
    return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : _renderer(renderer), _fills(renderer) {
    SDL_RendererInfo info{};
    // The name is read only after the query succeeded. If it fails, the painter takes the general
    // paths.
    _software =
        SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

// SDL frees a renderer's textures together with it, so the painter has to be destroyed before the
// renderer. _fills releases its own textures.
Painter::~Painter() {
    for (auto& [key, texture] : _corners) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

// Makes a white quarter disc. Colour and opacity are applied as modulation when it is drawn, so
// one texture per size and turn serves panels of any tint. A failure is cached as null and not
// tried again.
SDL_Texture* Painter::Corner(int pixels, int turn) {
    const std::pair<int, int> key{pixels, turn};
    if (const auto found = _corners.find(key); found != _corners.end()) {
        return found->second;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_Texture* texture = nullptr;
    if (surface) {
        // The disc's centre: bottom-right, bottom-left, top-left, top-right as it turns.
        const bool right = turn == 0 || turn == 3;
        const bool bottom = turn == 0 || turn == 1;
        const float size = static_cast<float>(pixels);
        auto* bytes = static_cast<Uint8*>(surface->pixels);
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                // Coverage of the pixel by the disc around its corner.
                const float left = static_cast<float>(x) + 0.5f;
                const float top = static_cast<float>(y) + 0.5f;
                // Measured from the pixel's centre to the bitmap corner where the disc has its
                // centre.
                const float dx = right ? size - left : left;
                const float dy = bottom ? size - top : top;
                // The distance to the arc, positive inside. The half added below makes a soft edge
                // one pixel wide: a pixel centre right on the arc has 0 here and gets half
                // coverage, alpha 128.
                const float inside = size - std::sqrt(dx * dx + dy * dy);
                Uint8* pixel = bytes + y * surface->pitch + x * 4;
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = Channel(inside + 0.5f);
            }
        }
        texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    _corners.emplace(key, texture);
    return texture;
}

SDL_Color ToSdlColor(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// Places a point of the unit square in the rectangle, then turns it around the pivot, which is in
// canvas coordinates and not relative to the rectangle. The unturned point also serves as texture
// coordinate, so a cut shape shows the matching part of the picture.
SDL_Vertex Painter::Vertex(const Placement& at, SDL_FPoint uv, const SDL_Color& color) const {
    float x = at.rect.x + uv.x * at.rect.width;
    float y = at.rect.y + uv.y * at.rect.height;
    if (at.rotation != 0.0f) {
        // y grows downwards, so this turns clockwise on screen.
        const float radians = at.rotation * kPi / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const float dx = x - at.pivot.x;
        const float dy = y - at.pivot.y;
        // At 90 degrees a point 10 above the pivot (dx 0, dy -10) lands 10 to its right.
        x = at.pivot.x + dx * c - dy * s;
        y = at.pivot.y + dx * s + dy * c;
    }
    return {{x, y}, color, uv};
}

// Builds triangles that all share points[0]; the other points must follow the outline in order.
// Five points give 0-1-2, 0-2-3 and 0-3-4, and `closed` adds 0-4-1 to join the end to the start.
// The buffers are members that are cleared and refilled, so their memory is reused.
void Painter::Fan(SDL_Texture* texture, const Placement& at, const SDL_FPoint* points, int count,
                  bool closed) {
    const SDL_Color color = ToSdlColor(at.tint);
    _vertices.clear();
    _indices.clear();
    for (int i = 0; i < count; ++i) {
        _vertices.push_back(Vertex(at, points[i], color));
    }
    const int last = count - 1;
    for (int i = 1; i < last; ++i) {
        _indices.insert(_indices.end(), {0, i, i + 1});
    }
    if (closed && last >= 2) {
        _indices.insert(_indices.end(), {0, last, 1});
    }
    // The tint is already in the vertices, so the modulation that other drawing calls leave on the
    // texture is set back to neutral.
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
}

// Fills upright rectangles in one colour. Only the software renderer needs the choice per
// rectangle below; others take them all in one call.
void Painter::FillRects(const SDL_FRect* rects, int count, const SDL_Color& color) {
    if (!_software || color.a == 0) {
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectsF(_renderer, rects, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const SDL_FRect& rect = rects[i];
        // The pixels the renderer covers for this rectangle, so a block replaces it exactly.
        const int width = static_cast<int>(rect.w * _scale);
        const int height = static_cast<int>(rect.h * _scale);
        // 0.4 units at scale 2 are 0.8 pixels, which truncate to 0.
        if (width <= 0 || height <= 0) {
            continue;
        }
        if (color.a == 255) {
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, 255);
            if (width < kNarrowPixels) {
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(_renderer, &rect);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            } else {
                SDL_RenderFillRectF(_renderer, &rect);
            }
            continue;
        }
        // Smaller fills are blended directly, and so is a large one when no block can be made: 64
        // by 16 pixels just reaches the limit.
        SDL_Texture* block =
            width * height >= kBlockPixels ? _fills.Block(width, height, color) : nullptr;
        if (block == nullptr) {
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &rect);
            continue;
        }
        // Set at each use, because the same block serves every opacity of its colour.
        SDL_SetTextureAlphaMod(block, color.a);
        SDL_RenderCopyF(_renderer, block, nullptr, &rect);
    }
}

// Draws the whole texture, or a plain rectangle without one, with the simplest call that can do
// it.
void Painter::Quad(SDL_Texture* texture, const Placement& at) {
    const SDL_Color color = ToSdlColor(at.tint);
    const SDL_FRect rect = ToFRect(at.rect);
    if (texture == nullptr && at.rotation == 0.0f) {
        FillRects(&rect, 1, color);
        return;
    }
    if (texture == nullptr) {
        // The centre and then the corners clockwise. SDL's rectangle fill cannot turn, so a
        // rotated plain rectangle has to be triangles.
        const SDL_FPoint square[] = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Fan(nullptr, at, square, 5, true);
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (at.rotation == 0.0f) {
        SDL_RenderCopyF(_renderer, texture, nullptr, &rect);
        return;
    }
    // SDL wants the centre relative to the rectangle: a pivot at x 130 on a rectangle at x 100
    // gives 30.
    const SDL_FPoint center{at.pivot.x - at.rect.x, at.pivot.y - at.rect.y};
    SDL_RenderCopyExF(_renderer, texture, nullptr, &rect, at.rotation, &center, SDL_FLIP_NONE);
}

void Painter::RoundedRect(const Placement& at, float radius) {
    // Half the shorter side is the limit, so neighbouring arcs cannot overlap: a radius of 20 on a
    // 100 by 30 box becomes 15.
    const float r = std::min(radius, std::min(at.rect.width, at.rect.height) * 0.5f);
    if (r <= 0.0f || at.rect.width <= 0.0f || at.rect.height <= 0.0f) {
        Quad(nullptr, at);
        return;
    }
    if (at.rotation == 0.0f) {
        // Upright: three bands and four corner stamps, which cost far less than a fan of
        // triangles in a software renderer. All on whole window pixels, the stamps drawn at the
        // size they were made, so the parts meet edge to edge at any scale and none overlap
        // (translucent panels stay even).
        const auto pixel = [this](float canvas) {
            return static_cast<int>(std::lround(canvas * _scale));
        };
        const Rect& box = at.rect;
        // Edges are rounded, not sizes, so panels that share a canvas edge also share a pixel
        // edge: x 10.4 with width 20.3 at scale 1 runs from 10 to 31.
        const int x0 = pixel(box.x);
        const int y0 = pixel(box.y);
        const int x1 = pixel(box.x + box.width);
        const int y1 = pixel(box.y + box.height);
        // Limited again in pixels, since rounding can leave less room: a side of 5 pixels allows a
        // radius of 2.
        const int radius = std::min(pixel(r), std::min(x1 - x0, y1 - y0) / 2);
        // Back to canvas units, a hair past the pixel edge: renderers that cut positions and
        // sizes to whole pixels land exactly on it, the others do not see the difference.
        const auto place = [this](int x, int y, int width, int height) {
            // Pixel 10 is passed on as 10.015625 / _scale, so a float error in scaling it back
            // cannot truncate it to 9.
            constexpr float kHair = 1.0f / 64.0f;
            return SDL_FRect{(static_cast<float>(x) + kHair) / _scale,
                             (static_cast<float>(y) + kHair) / _scale,
                             (static_cast<float>(width) + kHair) / _scale,
                             (static_cast<float>(height) + kHair) / _scale};
        };
        const SDL_Color c = ToSdlColor(at.tint);
        if (x1 <= x0 || y1 <= y0) {
            return;  // covers no pixel
        }
        if (radius <= 0) {
            const SDL_FRect whole = place(x0, y0, x1 - x0, y1 - y0);
            FillRects(&whole, 1, c);
            return;
        }
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A centre band of full height and two side bands that stop short of the corners. For 40
        // by 20 pixels with radius 6 they are 28 by 20 and twice 6 by 8, leaving four 6 by 6
        // squares for the stamps.
        const SDL_FRect bands[3] = {place(x0 + radius, y0, w - 2 * radius, h),
                                    place(x0, y0 + radius, radius, h - 2 * radius),
                                    place(x1 - radius, y0 + radius, radius, h - 2 * radius)};
        for (const SDL_FRect& band : bands) {
            // When the radius uses up a side, a band is zero pixels plus the hair and must not be
            // drawn.
            if (band.w * _scale >= 1.0f && band.h * _scale >= 1.0f) {
                FillRects(&band, 1, c);
            }
        }
        // The order has to match the turns of Corner: top-left, top-right, bottom-right,
        // bottom-left.
        const SDL_FRect stamps[4] = {place(x0, y0, radius, radius),
                                     place(x1 - radius, y0, radius, radius),
                                     place(x1 - radius, y1 - radius, radius, radius),
                                     place(x0, y1 - radius, radius, radius)};
        for (int turn = 0; turn < 4; ++turn) {
            SDL_Texture* corner = Corner(radius, turn);
            if (corner != nullptr) {
                SDL_SetTextureColorMod(corner, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(corner, c.a);
                SDL_RenderCopyF(_renderer, corner, nullptr, &stamps[turn]);
            }
        }
        return;
    }
    // Fan takes points of the unit square, so the radius becomes a share of each side: 10 on a 100
    // by 50 box is 0.1 across and 0.2 down.
    const float rx = r / at.rect.width;
    const float ry = r / at.rect.height;
    // Corner centres clockwise from the top-right, each arc starting where the last edge ends.
    const SDL_FPoint corners[4] = {{1 - rx, ry}, {1 - rx, 1 - ry}, {rx, 1 - ry}, {rx, ry}};
    std::array<SDL_FPoint, kRoundedPoints> points{};
    points[0] = {0.5f, 0.5f};
    int count = 1;
    for (int corner = 0; corner < 4; ++corner) {
        // Angles here start at the right, unlike those of EdgePoint, and run clockwise. The first
        // arc goes from -90, straight up, to 0, straight right, which rounds the top-right corner.
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int step = 0; step <= kCornerSegments; ++step) {
            const float degrees = start + 90.0f * static_cast<float>(step) / kCornerSegments;
            const float radians = degrees * kPi / 180.0f;
            points[count++] = {corners[corner].x + std::cos(radians) * rx,
                               corners[corner].y + std::sin(radians) * ry};
        }
    }
    Fan(nullptr, at, points.data(), count, true);
}

// True means the cut is dealt with, even if there was nothing to draw. False sends the caller to
// the plain fan: on other renderers, for rotated cuts and when no target texture can be made.
bool Painter::CachedRadial(SDL_Texture* texture, const Placement& at, float amount) {
    if (!_software || at.rotation != 0.0f) {
        return false;
    }
    const int width = static_cast<int>(at.rect.width * _scale);
    const int height = static_cast<int>(at.rect.height * _scale);
    if (width <= 0 || height <= 0) {
        return true;  // covers no pixel
    }
    const SDL_Color tint = ToSdlColor(at.tint);
    bool fresh = false;
    // The tint is drawn into the cut and is therefore part of its key, unlike the opacity of a
    // block.
    SDL_Texture* cut = _fills.Radial(texture, width, height, amount, tint, fresh);
    if (cut == nullptr) {
        return false;
    }
    if (fresh) {
        // The same fan, drawn once into the cut's own texture; the copy blends it as the fan
        // would have been.
        SDL_Texture* target = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, cut);
        // A new target's content is undefined, so it is cleared to transparent; what the wedge
        // leaves out then stays invisible in the copy.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (texture != nullptr) {
            SDL_GetTextureBlendMode(texture, &mode);
            // Blending is off while the cut is made, for the texture here and for plain colour
            // below. Colour and alpha are thus stored unchanged, and the opacity takes effect
            // once, in the final copy. Blended here as well, a half-transparent wedge would come
            // out too faint.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        // Moved to the origin and sized in pixels instead of canvas units, as SDL draws into a
        // texture target at a scale of 1.
        Placement inside = at;
        inside.rect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        RadialFan(texture, inside, amount);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        if (texture != nullptr) {
            // The source texture is shared with other drawing, so it gets its own blend mode back.
            SDL_SetTextureBlendMode(texture, mode);
        }
        SDL_SetRenderTarget(_renderer, target);
    }
    const SDL_FRect rect = ToFRect(at.rect);
    SDL_RenderCopyF(_renderer, cut, nullptr, &rect);
    return true;
}

// Draws the wedge that runs clockwise from the top. Filled has already dealt with amounts of 0 or
// less and 1 or more.
void Painter::RadialFan(SDL_Texture* texture, const Placement& at, float amount) {
    // An amount of 0.25 ends at 90 degrees: the points are the centre, the top middle, the corner
    // at 45 and the right middle, which make two triangles.
    const float end = amount * 360.0f;
    // Room for the most that can occur: centre, start, four corners and end.
    std::array<SDL_FPoint, 7> points{};
    points[0] = {0.5f, 0.5f};
    points[1] = EdgePoint(0.0f);
    int count = 2;
    // Between corners the edge is straight, so the corners are the only points needed.
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Strictly less, so an end that falls right on a corner does not add the same point twice.
        if (corner < end) {
            points[count++] = EdgePoint(corner);
        }
    }
    points[count++] = EdgePoint(end);
    // Left open: joining the end to the start would paint into the part cut away.
    Fan(texture, at, points.data(), count, false);
}

// Draws the `amount` share of an image: from the left, from the bottom or clockwise from the top.
// The full picture stays the reference, so a partial fill reveals the texture instead of squeezing
// it.
void Painter::Filled(SDL_Texture* texture, const Placement& at, FillMethod method, float amount) {
    if (method == FillMethod::None || amount >= 1.0f) {
        Quad(texture, at);
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    if (at.rotation == 0.0f && method != FillMethod::Radial360) {
        // Upright bars are a cut rectangle (and a cut of the texture), not triangles.
        Placement cut = at;
        float v0 = 0.0f;
        float u1 = 1.0f;
        if (method == FillMethod::Horizontal) {
            cut.rect.width *= amount;
            u1 = amount;
        } else {
            // The bar grows from the bottom: at 0.3 a height of 100 starts 70 lower and shows the
            // texture from 0.7 down to 1. The position must be moved first, while the height is
            // still the full one.
            cut.rect.y += cut.rect.height * (1.0f - amount);
            cut.rect.height *= amount;
            v0 = 1.0f - amount;
        }
        if (texture == nullptr) {
            Quad(nullptr, cut);
            return;
        }
        const SDL_Color c = ToSdlColor(at.tint);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const SDL_Rect source = ToSourceRect(texture, 0.0f, v0, u1, 1.0f);
        const SDL_FRect target = ToFRect(cut.rect);
        SDL_RenderCopyF(_renderer, texture, &source, &target);
        return;
    }
    switch (method) {
        case FillMethod::Horizontal: {
            // The points stay in the unit square of the full rectangle, so the pivot and the
            // texture fit as they do for a whole image; the first one is the middle of the filled
            // part.
            const SDL_FPoint bar[] = {
                {amount * 0.5f, 0.5f}, {0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
            Fan(texture, at, bar, 5, true);
            return;
        }
        case FillMethod::Vertical: {
            const float top = 1.0f - amount;
            const SDL_FPoint bar[] = {
                {0.5f, (top + 1.0f) * 0.5f}, {0, top}, {1, top}, {1, 1}, {0, 1}};
            Fan(texture, at, bar, 5, true);
            return;
        }
        case FillMethod::Radial360:
            if (!CachedRadial(texture, at, amount)) {
                RadialFan(texture, at, amount);
            }
            return;
        case FillMethod::None:
            return;
    }
}

void Painter::Frame(const Rect& rect, float thickness, const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    // At most half the shorter side, so opposite edges can meet but not overlap.
    const float t = std::min(thickness, std::min(rect.width, rect.height) * 0.5f);
    // Top and bottom take the full width and the sides only run between them, so a translucent
    // frame is not blended twice at its corners. On 100 by 50 with thickness 2, the sides are 46
    // high.
    const SDL_FRect edges[4] = {{rect.x, rect.y, rect.width, t},
                                {rect.x, rect.y + rect.height - t, rect.width, t},
                                {rect.x, rect.y + t, t, rect.height - 2 * t},
                                {rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}};
    SDL_RenderFillRectsF(_renderer, edges, 4);
}

}  // namespace deepvein::engine

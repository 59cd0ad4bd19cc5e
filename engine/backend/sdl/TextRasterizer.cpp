/*
 * Turns a laid-out text block into a single ARGB surface holding its shadow, outline and letters.
 * RasterizeText first works out how much margin the effects need and where the letters' box falls,
 * then calls DrawLines once per layer onto the same surface. Each layer reuses the same lines and
 * alignment and differs only in font, offset, colour and blend mode. A result without a surface
 * tells the caller that there is nothing to show.
 */
#include "engine/backend/sdl/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/Painter.h"
#include "engine/render/TextBlock.h"

namespace deepvein::engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Draws every piece at (x, y) + its place, in its own colour or in `only` when given.
void DrawLines(SDL_Surface* target, TTF_Font* font, const std::vector<TextLine>& lines,
               TextAlignment alignment, int blockWidth, int lineSkip, int x, int y,
               const Color* only, SDL_BlendMode blend) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        int lineX = x;
        // Lines are aligned within the block's width, not the surface's, so effect margins don't
        // shift them: a line of 60 in a centred block of 100 starts 20 in.
        if (alignment == TextAlignment::Center) {
            lineX += (blockWidth - line.width) / 2;
        } else if (alignment == TextAlignment::Right) {
            lineX += blockWidth - line.width;
        }
        for (const auto& piece : line.pieces) {
            Surface glyphs(TTF_RenderUTF8_Blended(font, piece.text.c_str(),
                                                  ToSdlColor(only ? *only : piece.color)),
                           SDL_FreeSurface);
            // A piece that fails to render is left out, and the rest of the text is still drawn.
            if (!glyphs) {
                continue;
            }
            SDL_SetSurfaceBlendMode(glyphs.get(), blend);
            // A blit takes only the position from this rectangle; the size comes from the glyph
            // surface.
            SDL_Rect where{lineX + piece.x, y + static_cast<int>(i) * lineSkip, 0, 0};
            SDL_BlitSurface(glyphs.get(), nullptr, target, &where);
        }
    }
}

}  // namespace

RasterizedText RasterizeText(const TextBlock& block, FontCache& fonts) {
    RasterizedText result;
    const float scale = block.scale;
    const int pixelSize = block.font.pixelSize;
    TTF_Font* font = pixelSize > 0 ? fonts.Get(block.font.bold, pixelSize) : nullptr;
    if (font == nullptr || block.width == 0) {
        return result;
    }
    const std::vector<TextLine>& lines = block.lines;
    const int blockWidth = block.width;
    const int blockHeight = block.height;
    const int lineSkip = block.metrics.lineSkip;

    // Effects are rounded to whole pixels after scaling: an outline of 1 at scale 1.5 becomes 2,
    // and one that rounds to 0 is not drawn.
    const int outline = static_cast<int>(std::lround(block.outlineWidth * scale));
    TTF_Font* outlineFont = outline > 0 ? fonts.Get(block.font.bold, pixelSize, outline) : nullptr;
    // Without an outline font the outline is skipped, and no margin is reserved for it.
    const int pad = outlineFont != nullptr ? outline : 0;
    const int shadowX = static_cast<int>(std::lround(block.shadowOffset.x * scale));
    const int shadowY = static_cast<int>(std::lround(block.shadowOffset.y * scale));
    const bool shadow = (shadowX != 0 || shadowY != 0) && block.shadowColor.a > 0.0f;

    // Only a shadow going left or up pushes the letters' box inwards. With a pad of 2 and a shadow
    // of (-3, 4) the box starts at (5, 2), and the surface grows by 7 in width and 8 in height.
    result.contentX = pad + (shadow ? std::max(0, -shadowX) : 0);
    result.contentY = pad + (shadow ? std::max(0, -shadowY) : 0);
    result.contentWidth = blockWidth;
    result.contentHeight = blockHeight;
    const int width = blockWidth + 2 * pad + (shadow ? std::abs(shadowX) : 0);
    const int height = blockHeight + 2 * pad + (shadow ? std::abs(shadowY) : 0);
    result.surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!result.surface) {
        return result;
    }
    SDL_Surface* target = result.surface.get();
    SDL_FillRect(target, nullptr, 0);

    // Back to front: shadow, outline, letters. The first layer is copied, not blended, so its
    // edges keep their colour over the transparent background.
    SDL_BlendMode first = SDL_BLENDMODE_NONE;
    const TextAlignment alignment = block.alignment;
    if (shadow) {
        // The shadow is cast by the outlined shape when there is one, so it matches the full
        // silhouette.
        TTF_Font* shadowFont = outlineFont != nullptr ? outlineFont : font;
        DrawLines(target, shadowFont, lines, alignment, blockWidth, lineSkip,
                  result.contentX + shadowX - pad, result.contentY + shadowY - pad,
                  &block.shadowColor, first);
        first = SDL_BLENDMODE_BLEND;
    }
    if (outlineFont != nullptr) {
        // Outlined glyphs are larger by `pad` on each side, so they start that much further up and
        // left to stay centred on the letters.
        DrawLines(target, outlineFont, lines, alignment, blockWidth, lineSkip,
                  result.contentX - pad, result.contentY - pad, &block.outlineColor, first);
        first = SDL_BLENDMODE_BLEND;
    }
    DrawLines(target, font, lines, alignment, blockWidth, lineSkip, result.contentX,
              result.contentY, nullptr, first);
    return result;
}

}  // namespace deepvein::engine

/*
 * Keeps one rasterised texture per text source and redraws it only when that source's owner or
 * laid-out block changes. Get finds or makes the entry and stamps it with the current frame.
 * EndFrame advances the frame count and now and then drops stale entries, so a pointer from Get
 * should not be kept past it.
 */
#include "engine/backend/sdl/TextCache.h"

#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/render/DrawCommand.h"

namespace deepvein::engine {
namespace {

// Two seconds at 60 fps: a text hidden for a moment keeps its texture.
constexpr std::uint64_t kKeepFrames = 120;

// Compares control blocks, which still works once either owner has expired.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [text, entry] : _entries) {
        if (entry.made.texture != nullptr) {
            SDL_DestroyTexture(entry.made.texture);
        }
    }
}

const TextTexture* TextCache::Get(const DrawCommand& command) {
    if (!command.text) {
        return nullptr;
    }
    Entry& entry = _entries[command.source];
    if (!SameOwner(entry.life, command.life) || entry.block != command.text) {
        entry.life = command.life;
        // Holding the block keeps its address from being reused, so comparing pointers is enough
        // to spot a new layout. It is recorded before Make, so a failed render is not retried
        // every frame.
        entry.block = command.text;
        Make(*command.text, entry);
    }
    entry.lastFrame = _frame;
    return entry.made.texture != nullptr ? &entry.made : nullptr;
}

void TextCache::Make(const TextBlock& block, Entry& entry) {
    if (entry.made.texture != nullptr) {
        SDL_DestroyTexture(entry.made.texture);
    }
    entry.made = TextTexture{};
    ++_renders;
    RasterizedText raster = RasterizeText(block, _fonts);
    if (!raster.surface) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, raster.surface.get());
    if (texture == nullptr) {
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.made =
        TextTexture{texture,         raster.surface->w,   raster.surface->h,   raster.contentX,
                    raster.contentY, raster.contentWidth, raster.contentHeight};
}

void TextCache::EndFrame() {
    ++_frame;
    if (_frame % kKeepFrames != 0) {
        return;
    }
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Sweeps run every 120 frames, so an unused texture lasts 121 to 240 frames: last drawn at
        // 119 or at 0, it goes at 240.
        if (_frame - it->second.lastFrame > kKeepFrames || it->second.life.expired()) {
            if (it->second.made.texture != nullptr) {
                SDL_DestroyTexture(it->second.made.texture);
            }
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace deepvein::engine

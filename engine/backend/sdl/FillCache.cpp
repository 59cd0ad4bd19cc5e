/*
 * Keeps two maps of textures, colour blocks and radial cuts, and stamps an entry with the current
 * frame whenever it is asked for. EndFrame advances that frame and sweeps both maps at intervals.
 * The cache owns the textures, so callers must not destroy them or hold them across frames.
 */
#include "engine/backend/sdl/FillCache.h"

namespace deepvein::engine {
namespace {

// Two seconds at 60 fps: a panel hidden for a moment keeps its texture.
constexpr std::uint64_t kKeepFrames = 120;

// One byte per channel, so colours share a key only when all four channels match.
std::uint32_t Packed(SDL_Color color) {
    return static_cast<std::uint32_t>(color.r) << 24 | static_cast<std::uint32_t>(color.g) << 16 |
           static_cast<std::uint32_t>(color.b) << 8 | color.a;
}

}  // namespace

FillCache::~FillCache() {
    for (auto& [key, entry] : _blocks) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (auto& [key, entry] : _radials) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

SDL_Texture* FillCache::Block(int width, int height, SDL_Color color) {
    // Done before the key is made, so a panel that fades keeps using one block.
    color.a = 255;
    // A new key gets an empty entry. If creation fails its texture stays null, and the next call
    // tries again.
    Entry& entry = _blocks[BlockKey{width, height, Packed(color)}];
    entry.lastFrame = _frame;
    if (entry.texture != nullptr) {
        return entry.texture;
    }
    // The window's own layout without alpha: the blit is a straight blend, no conversion.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entry.texture;
}

SDL_Texture* FillCache::Radial(SDL_Texture* source, int width, int height, float amount,
                               SDL_Color tint, bool& fresh) {
    Entry& entry = _radials[RadialKey{source, width, height, amount, Packed(tint)}];
    entry.lastFrame = _frame;
    // Stays true when creation fails, so the caller has to test the returned pointer before
    // drawing into it.
    fresh = entry.texture == nullptr;
    if (fresh) {
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return entry.texture;
}

template <typename Key>
void FillCache::Evict(std::map<Key, Entry>& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (_frame - it->second.lastFrame > kKeepFrames) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void FillCache::EndFrame() {
    ++_frame;
    // Sweeps come every 120 frames, so an entry may outlive the limit: last used at frame 10, it
    // is 110 frames old at the sweep of frame 120 and goes at frame 240.
    if (_frame % kKeepFrames == 0) {
        Evict(_blocks);
        Evict(_radials);
    }
}

}  // namespace deepvein::engine

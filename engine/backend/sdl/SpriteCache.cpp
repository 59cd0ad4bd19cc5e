/*
 * Loads sprites by id, turns them into SDL textures and keeps these until the cache is destroyed.
 * Get looks up the id and raster size and calls Load on a miss; Load reads, decodes and uploads
 * the sprite, noting textures that look the same turned. The cache owns its textures, so it must
 * go before the renderer does.
 */
#include "engine/backend/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/backend/sdl/TurnSymmetry.h"
#include "engine/core/EngineLog.h"

namespace deepvein::engine {
namespace {

constexpr int kSvgStep = 16;

bool IsSvg(std::string_view id) {
    return id.size() >= 4 && id.substr(id.size() - 4) == ".svg";
}

// Rounds up to a multiple of 16, at least 16: 0 and 16 give 16, 17 gives 32. An SVG drawn at
// slowly changing sizes thus reuses one raster for several of them.
int RoundUp(int pixels) {
    return std::max(kSvgStep, (pixels + kSvgStep - 1) / kSvgStep * kSvgStep);
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : _renderer(renderer), _assets(std::move(assetsRoot)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, texture] : _textures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* SpriteCache::Get(std::string_view id, int pixelWidth, int pixelHeight) {
    const bool svg = IsSvg(id);
    // Other formats get size 0, so they share one texture for all drawn sizes, and Load takes the
    // 0 as "decode at the image's own size".
    const int width = svg ? RoundUp(pixelWidth) : 0;
    const int height = svg ? RoundUp(pixelHeight) : 0;
    // One key per raster size: width and height packed together.
    const long size = static_cast<long>(width) << 20 | height;
    Key key{std::string(id), size};
    const auto found = _textures.find(key);
    if (found != _textures.end()) {
        return found->second;
    }
    SDL_Texture* texture = Load(key.first, width, height);
    // A failed load is kept too, as null: it is not tried again and its warning is not repeated on
    // each Get.
    _textures.emplace(std::move(key), texture);
    return texture;
}

SDL_Texture* SpriteCache::Load(const std::string& id, int width, int height) {
    std::string bytes;
    try {
        bytes = _assets.Load(id);
    } catch (const AssetError& error) {
        EngineLog::Warning(std::string("Sprite not drawn: ") + error.what());
        return nullptr;
    }
    // SDL reads from `bytes` without copying it, so it must outlive `source`.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface =
        width > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_Load_RW(source, 0);
    SDL_RWclose(source);
    if (surface == nullptr) {
        EngineLog::Warning("Sprite \"" + id + "\" could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // Needs the surface's pixels, so it runs before the surface is freed.
    if (texture != nullptr && engine::LooksTheSameTurned(surface)) {
        _round.insert(texture);
    }
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        EngineLog::Warning("Sprite \"" + id + "\" could not be made a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace deepvein::engine

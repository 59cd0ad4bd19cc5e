#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/TextAssets.h"

namespace deepvein::engine {

// Sprite textures by asset id ("icons/pickaxe.svg"), loaded once. PNGs keep their own size; SVGs
// are rasterised at the size they are drawn at (rounded up to steps, so nearby sizes share one).
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture for drawing `id` at `pixelWidth` x `pixelHeight` window pixels; null (logged
    // once) when the sprite cannot be loaded.
    SDL_Texture* Get(std::string_view id, int pixelWidth, int pixelHeight);
    std::size_t Size() const { return _textures.size(); }
    // The texture looks the same turned by any angle (see TurnSymmetry.h).
    bool LooksTheSameTurned(SDL_Texture* texture) const { return _round.contains(texture); }

private:
    using Key = std::pair<std::string, long>;
    SDL_Texture* Load(const std::string& id, int width, int height);

    SDL_Renderer* _renderer;
    TextAssets _assets;
    std::map<Key, SDL_Texture*> _textures;
    std::set<SDL_Texture*> _round;
};

}  // namespace deepvein::engine

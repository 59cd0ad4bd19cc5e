#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace deepvein::engine {

// Textures made once for what SDL's software renderer draws slowly: a translucent fill is
// blended pixel by pixel, while an opaque texture with an alpha modulation goes through its
// vectorised blit; a radial cut is a fan of triangles, drawn once into a texture per amount.
// Textures not used for a while are let go.
class FillCache {
public:
    explicit FillCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~FillCache();
    FillCache(const FillCache&) = delete;
    FillCache& operator=(const FillCache&) = delete;

    // An opaque `width` x `height` pixel block of the colour (its alpha ignored: draw it with
    // an alpha modulation). Null when no texture can be made.
    SDL_Texture* Block(int width, int height, SDL_Color color);

    // What a radial cut was drawn into: `source` (null: plain colour) at `width` x `height`
    // pixels, `amount` of the turn, tinted. Found, or made empty for the caller to draw into
    // (`fresh` true); null when no target texture can be made.
    SDL_Texture* Radial(SDL_Texture* source, int width, int height, float amount, SDL_Color tint,
                        bool& fresh);

    // Once a frame: lets go of the textures not used lately.
    void EndFrame();
    std::size_t Size() const { return _blocks.size() + _radials.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    using BlockKey = std::tuple<int, int, std::uint32_t>;
    using RadialKey = std::tuple<SDL_Texture*, int, int, float, std::uint32_t>;

    template <typename Key>
    void Evict(std::map<Key, Entry>& entries);

    SDL_Renderer* _renderer;
    std::map<BlockKey, Entry> _blocks;
    std::map<RadialKey, Entry> _radials;
    std::uint64_t _frame = 0;
};

}  // namespace deepvein::engine

#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/FontCache.h"

namespace deepvein::engine {

class Text;

// A text's texture and where its letters' box lies in it, in window pixels.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int contentX = 0;
    int contentY = 0;
    int contentWidth = 0;
    int contentHeight = 0;
};

// Text textures per text widget, made again only when the text's version, the window scale or
// the wrapping width changes; textures not drawn for a while are let go.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for a text with nothing to show.
    const TextTexture* Get(const Text& text, float width, float scale);
    // Once a frame: forgets the textures of texts that were not drawn lately.
    void EndFrame();

    std::size_t Size() const { return _entries.size(); }
    // How many times a text was drawn into a texture, for benchmarks and tests.
    std::uint64_t Renders() const { return _renders; }

private:
    struct Entry {
        std::weak_ptr<const void> life;  // the text's node: a new text at the same address differs
        std::uint64_t version = 0;
        float scale = 0.0f;
        int wrapWidth = 0;
        std::uint64_t lastFrame = 0;
        TextTexture made;
    };

    void Make(const Text& text, float width, float scale, Entry& entry);

    SDL_Renderer* _renderer;
    FontCache _fonts;
    std::unordered_map<const Text*, Entry> _entries;
    std::uint64_t _frame = 0;
    std::uint64_t _renders = 0;
};

}  // namespace deepvein::engine

#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace deepvein::engine {

class Component;
class FontCache;
struct DrawCommand;
struct TextBlock;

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

// One texture per text widget, drawn again only when its laid-out text changes (a new layout is
// made whenever the text, the window scale or the wrapping width does); textures not drawn for a
// while are let go.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a text command; null when it cannot be drawn.
    const TextTexture* Get(const DrawCommand& command);
    // Once a frame: forgets the textures of texts that were not drawn lately.
    void EndFrame();

    std::size_t Size() const { return _entries.size(); }
    // How many times a text was drawn into a texture, for benchmarks and tests.
    std::uint64_t Renders() const { return _renders; }

private:
    struct Entry {
        std::weak_ptr<const void> life;  // the text's node: a new text at the same address differs
        std::shared_ptr<const TextBlock> block;
        std::uint64_t lastFrame = 0;
        TextTexture made;
    };

    void Make(const TextBlock& block, Entry& entry);

    SDL_Renderer* _renderer;
    FontCache& _fonts;
    std::unordered_map<const Component*, Entry> _entries;
    std::uint64_t _frame = 0;
    std::uint64_t _renders = 0;
};

}  // namespace deepvein::engine

#include "engine/backend/sdl/TextCache.h"

#include <cmath>

#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

// Two seconds at 60 fps: a text hidden for a moment keeps its texture.
constexpr std::uint64_t kKeepFrames = 120;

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

const TextTexture* TextCache::Get(const Text& text, float width, float scale) {
    Entry& entry = _entries[&text];
    const std::weak_ptr<const void> life = text.GetNode().Life();
    const int wrapWidth = text.Wrap() ? static_cast<int>(std::floor(width * scale)) : 0;
    if (!SameOwner(entry.life, life) || entry.version != text.Version() || entry.scale != scale ||
        entry.wrapWidth != wrapWidth) {
        entry.life = life;
        entry.version = text.Version();
        entry.scale = scale;
        entry.wrapWidth = wrapWidth;
        Make(text, width, scale, entry);
    }
    entry.lastFrame = _frame;
    return entry.made.texture != nullptr ? &entry.made : nullptr;
}

void TextCache::Make(const Text& text, float width, float scale, Entry& entry) {
    if (entry.made.texture != nullptr) {
        SDL_DestroyTexture(entry.made.texture);
    }
    entry.made = TextTexture{};
    ++_renders;
    RasterizedText raster = RasterizeText(text, width, scale, _fonts);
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

#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

namespace deepvein::engine {

// DejaVu Sans, regular and bold, opened once per pixel size and outline width.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null (logged once) when the font file is missing or unreadable.
    TTF_Font* Get(bool bold, int pixelSize, int outline = 0);

private:
    using Key = std::tuple<bool, int, int>;

    std::filesystem::path _regular;
    std::filesystem::path _bold;
    std::map<Key, TTF_Font*> _fonts;
    bool _warned = false;
};

}  // namespace deepvein::engine

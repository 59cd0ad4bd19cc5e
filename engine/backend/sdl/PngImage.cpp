/*
 * Loads an image through SDL_image into a tightly packed RGBA byte array and cuts rectangles out
 * of it. Read does the decoding and converting, and Region only indexes the packed bytes, relying
 * on there being exactly `width` * 4 of them per row.
 */
#include "engine/backend/sdl/PngImage.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace deepvein::engine {

PngImage PngImage::Read(const std::string& path) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(path.c_str()),
                                                                SDL_FreeSurface);
    if (!loaded) {
        throw std::runtime_error("\"" + path + "\" is not a readable image: " + IMG_GetError());
    }
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, whatever format the
    // file decoded to.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        throw std::runtime_error("\"" + path + "\" could not be converted: " + SDL_GetError());
    }
    PngImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // Copied row by row because a surface's pitch may include padding after the pixels, which
    // `rgba` must not contain.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    return image;
}

std::vector<std::uint8_t> PngImage::Region(const Rect& area) const {
    // Both edges are clamped separately: x -5 with width 10 gives columns 0 to 5, and an area
    // wholly outside gives no bytes.
    const int left = std::clamp(static_cast<int>(area.x), 0, width);
    const int top = std::clamp(static_cast<int>(area.y), 0, height);
    const int right = std::clamp(static_cast<int>(area.x + area.width), 0, width);
    const int bottom = std::clamp(static_cast<int>(area.y + area.height), 0, height);
    std::vector<std::uint8_t> bytes;
    for (int y = top; y < bottom; ++y) {
        const auto* row = rgba.data() + (static_cast<std::size_t>(y) * width + left) * 4;
        bytes.insert(bytes.end(), row, row + static_cast<std::size_t>(right - left) * 4);
    }
    return bytes;
}

}  // namespace deepvein::engine

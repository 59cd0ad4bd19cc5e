#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace deepvein::engine {

// A PNG read back into RGBA bytes, so tests can look at a screenshot's pixels.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row by row, 4 bytes a pixel

    // Throws std::runtime_error when the file cannot be read as an image.
    static PngImage Read(const std::string& path);

    // The RGBA bytes of the pixels inside `area` (clipped to the image), row by row.
    std::vector<std::uint8_t> Region(const Rect& area) const;
};

}  // namespace deepvein::engine

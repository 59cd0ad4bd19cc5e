#pragma once

#include <cstddef>

#include "engine/core/Vec2.h"

namespace deepvein {

// The size of a shop popup's window: `rows` packs above one button, as tall as the packs need
// (up to the tallest list window, past which the packs scroll).
engine::Vec2 ShopWindowSize(std::size_t rows);

}  // namespace deepvein

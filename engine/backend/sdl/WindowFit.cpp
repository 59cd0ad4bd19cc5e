#include "engine/backend/sdl/WindowFit.h"

#include <algorithm>

namespace deepvein::engine {
namespace {

// Smaller than this, nothing on the canvas can be read or hit.
constexpr int kSmallestSide = 120;

}  // namespace

WindowBox FitWindow(int width, int height, const WindowBox& usable, const WindowFrame& frame) {
    width = std::max(width, kSmallestSide);
    height = std::max(height, kSmallestSide);
    const int roomX = std::max(usable.width - frame.left - frame.right, kSmallestSide);
    const int roomY = std::max(usable.height - frame.top - frame.bottom, kSmallestSide);
    WindowBox box{0, 0, width, height};
    if (width > roomX || height > roomY) {
        // Whichever side runs out of room first sets the scale.
        if (static_cast<long long>(width) * roomY >= static_cast<long long>(height) * roomX) {
            box.width = roomX;
            box.height = static_cast<int>(static_cast<long long>(height) * roomX / width);
        } else {
            box.height = roomY;
            box.width = static_cast<int>(static_cast<long long>(width) * roomY / height);
        }
    }
    box.x = usable.x + frame.left + (roomX - box.width) / 2;
    box.y = usable.y + frame.top + (roomY - box.height) / 2;
    return box;
}

}  // namespace deepvein::engine

#pragma once

#include <cstdint>

namespace deepvein {

// The player's lifetime count of taps, as the tutorial reads it to reveal the screen: the
// statistics offer it on the game root, so the reader does not include them.
class ITapCount {
public:
    virtual ~ITapCount() = default;
    virtual std::int64_t LifetimeTaps() const = 0;
};

}  // namespace deepvein

#pragma once

namespace deepvein {

// Timing constants the whole game agrees on.
struct Const {
    // Length in seconds of the fixed tick; code that advances by one step per tick uses it.
    static constexpr float TICK = 0.02f;
};

}  // namespace deepvein

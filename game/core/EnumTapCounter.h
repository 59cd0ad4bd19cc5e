#pragma once

#include <cstddef>

namespace deepvein {

// Who counts a tap, in the order the ore tells them: the falling-gold counter and the tap-speed
// tier first, then the lifetime statistics, the quest (which may read them) and the tutorial
// (which reveals the screen by the statistics' tap count).
enum class EnumTapCounter {
    Boosts = 0,
    Statistics = 1,
    Quest = 2,
    Tutorial = 3,
};

inline constexpr std::size_t kTapCounters = 4;

}  // namespace deepvein

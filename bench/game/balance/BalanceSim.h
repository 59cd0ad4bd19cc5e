#pragma once

// A headless session of a simple player on the game's own economy (gold, the pickaxe, the
// miners and the clock's heartbeat on a real engine, without the interface): it taps five times
// a second and buys the cheapest upgrade it can afford, as soon as it can.

#include <cstdint>
#include <string>
#include <vector>

namespace deepvein::balance {

struct Sample {
    double seconds = 0.0;
    double goldPerSecond = 0.0;  // miners' income plus five taps
    double minersPerSecond = 0.0;
    std::int32_t pickaxeLevel = 0;
    std::int32_t kinds = 0;  // miner kinds hired
};

struct Result {
    std::vector<Sample> samples;        // one a minute
    std::vector<double> unlockSeconds;  // when each miner kind was first hired (-1: never)
    std::int64_t ticks = 0;
    std::int64_t purchases = 0;
};

// Plays `hours` of game time on the catalogue under `assetsRoot`.
Result Run(double hours, const std::string& assetsRoot);

}  // namespace deepvein::balance

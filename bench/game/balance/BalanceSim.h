#pragma once

// A headless session of a keen player on the whole game (started offline as a new player,
// through the program's own start-up, on a headless engine): it taps the ore five times a
// second, buys the cheapest upgrade it can afford as soon as it can, and takes every offer
// through the components' own offer and reward paths, every video watched at once: each boost
// offer (its legendary boost), equipment time whenever a piece is idle, every falling bonus of a
// shower, each finished quest (the video claim), and the machines switched on from the start.

#include <cstdint>
#include <string>
#include <vector>

namespace deepvein::balance {

struct Sample {
    double seconds = 0.0;
    double goldPerSecond = 0.0;    // gold earned over the last minute, per second
    double minersPerSecond = 0.0;  // the miners' income at the sample, multipliers included
    double tapGold = 0.0;          // one tap's gold at the sample, multipliers included
    std::int32_t pickaxeLevel = 0;
    std::int32_t kinds = 0;  // miner kinds hired
};

struct Result {
    std::vector<Sample> samples;        // one a minute
    std::vector<double> unlockSeconds;  // when each miner kind was first hired (-1: never)
    std::int64_t ticks = 0;
    std::int64_t purchases = 0;
    std::int64_t boosts = 0;           // boost offers taken
    std::int64_t equipmentGrants = 0;  // equipment times granted
    std::int64_t bonusesCaught = 0;    // falling bonuses caught
    std::int64_t quests = 0;           // quests claimed
};

// Plays `hours` of game time on the catalogue under `assetsRoot`; `seed` seeds the game's draws.
Result Run(double hours, const std::string& assetsRoot, std::uint64_t seed = 1);

}  // namespace deepvein::balance

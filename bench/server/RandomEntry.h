#pragma once

// The board benchmarks' players: player `i` with random identifier and statistics from
// `random`, so the in-memory and the Redis boards are measured on the same kind of board.

#include <random>
#include <string>

#include "server/leaderboard/LeaderboardEntry.h"

namespace deepvein::backend::bench {

inline LeaderboardEntry RandomEntry(std::size_t i, std::mt19937_64& random) {
    LeaderboardEntry entry;
    entry.Uid = "uid-" + std::to_string(random());
    entry.PlayerName = "Player-" + std::to_string(i);
    entry.Sequence = 1;
    for (std::size_t s = 0; s < kStatisticCount; ++s) {
        entry.Keys[s] = {static_cast<std::int64_t>(random() % 100'000),
                         1.0 + static_cast<double>(random() % 9000) / 1000.0};
    }
    return entry;
}

}  // namespace deepvein::backend::bench

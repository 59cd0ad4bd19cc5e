/*
 * Ranks entries by comparing their numbers directly, and makes repeatable random entries to rank.
 * ReferenceOrder sorts its own copy of the list and returns the identifiers without the banned
 * players. RandomEntries has its own generator, so a seed gives the same draws on each run. It
 * returns unique identifiers, which the sort needs for one definite order.
 */
#pragma once

// The leaderboard order computed the slow, obvious way, to check the index and the routes
// against: score descending (exponent, then mantissa), then identifier ascending.

#include <algorithm>
#include <string>
#include <vector>

#include "server/leaderboard/LeaderboardEntry.h"

namespace deepvein::backend::testing {

inline std::vector<std::string> ReferenceOrder(std::vector<LeaderboardEntry> entries,
                                               std::size_t statistic) {
    std::erase_if(entries, [](const LeaderboardEntry& e) { return e.Banned; });
    std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        const auto& x = a.Keys[statistic];
        const auto& y = b.Keys[statistic];
        // Exponents are compared as integers, so 2^53 and 2^53 + 1 stay apart. The exponent
        // decides first: {2, 1.0} comes before {1, 9.5}.
        if (x.Primary != y.Primary) {
            return x.Primary > y.Primary;
        }
        // The zeros -0.0 and 0.0 are equal here and fall through to the identifier. A NaN mantissa
        // would break the ordering std::sort requires, so entries must not hold one.
        if (x.Secondary != y.Secondary) {
            return x.Secondary > y.Secondary;
        }
        return a.Uid < b.Uid;
    });
    std::vector<std::string> uids;
    for (const auto& entry : entries) {
        uids.push_back(entry.Uid);
    }
    return uids;
}

// Random entries with many ties, so the identifier order is exercised too.
inline std::vector<LeaderboardEntry> RandomEntries(std::size_t count, unsigned seed) {
    std::vector<LeaderboardEntry> entries;
    std::uint64_t state = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat quickly, so the upper 31 are used; they still
        // cover the range of a thousand million drawn below.
        return state >> 33;
    };
    for (std::size_t i = 0; i < count; ++i) {
        LeaderboardEntry entry;
        // The order of draws is part of the result: one more call to next anywhere in this loop
        // changes all later entries for a seed.
        entry.Uid = "u" + std::to_string(next() % 1'000'000'000);
        entry.PlayerName = "Player-" + std::to_string(i);
        entry.Sequence = 1;
        entry.Banned = next() % 20 == 0;
        for (std::size_t s = 0; s < kStatisticCount; ++s) {
            const bool big = protocol::IsBigNumberStatistic(protocol::kLeaderboardStatistics[s]);
            // Big numbers have 40 times 9, or 360, possible keys and counters 500, so a few
            // thousand players must share scores.
            entry.Keys[s] =
                big ? protocol::LeaderboardKey{static_cast<std::int64_t>(next() % 40),
                                               1.0 + static_cast<double>(next() % 9)}
                    : protocol::LeaderboardKey{static_cast<std::int64_t>(next() % 500), 0.0};
        }
        entries.push_back(entry);
    }
    // Identifiers must be unique; drop the rare repeats.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Uid < b.Uid; });
    // The result may hold fewer than count entries and is in identifier order as text, "u10"
    // before "u9". Callers should use its size, not the count they asked for.
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](auto& a, auto& b) { return a.Uid == b.Uid; }),
                  entries.end());
    return entries;
}

}  // namespace deepvein::backend::testing

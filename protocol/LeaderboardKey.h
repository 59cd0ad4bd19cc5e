#pragma once

// Where a player stands on one leaderboard, in a form an index can sort without reading the
// document again.

#include <compare>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "protocol/LeaderboardStatistic.h"
#include "protocol/PlayerDocument.h"

namespace deepvein::protocol {

// Larger ranks higher. A big number is {Exponent, Mantissa}, compared exponent first as the
// store's two sort fields are; a counter is {value, 0}.
struct LeaderboardKey {
    std::int64_t Primary = 0;
    double Secondary = 0.0;

    friend std::partial_ordering operator<=>(const LeaderboardKey&,
                                             const LeaderboardKey&) = default;
    friend bool operator==(const LeaderboardKey&, const LeaderboardKey&) = default;
};

LeaderboardKey LeaderboardKeyOf(const StatisticSync& statistic, LeaderboardStatistic which);

// From a stored (validated) document; absent fields count as 0.
LeaderboardKey LeaderboardKeyOf(const nlohmann::json& document, LeaderboardStatistic which);

// The one order of a leaderboard: higher key first, equal keys by account identifier
// ascending, so every store answers the same rows in the same order.
bool RanksBefore(const LeaderboardKey& key, std::string_view uid, const LeaderboardKey& otherKey,
                 std::string_view otherUid);

}  // namespace deepvein::protocol

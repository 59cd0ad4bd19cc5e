#pragma once

// The ten lifetime statistics under the game's name: the leaderboards' own enumeration, so the
// popups' order, the tabs' numbers, the names and the document's fields cannot drift apart.

#include "protocol/LeaderboardStatistic.h"

namespace deepvein {

using EnumStatistics = protocol::LeaderboardStatistic;

// In the order the popups list them and the leaderboards number their tabs.
inline constexpr const auto& kAllStatistics = protocol::kLeaderboardStatistics;

// The name of the statistic, which is also its language key and its field in the document.
inline const char* ToString(EnumStatistics statistic) {
    // The names are literals, so the view ends in a terminator.
    return protocol::StatisticName(statistic).data();
}

// The gold sum and the two maxima are big numbers; the other seven are counters.
inline bool IsBigNumber(EnumStatistics statistic) {
    return protocol::IsBigNumberStatistic(statistic);
}

}  // namespace deepvein

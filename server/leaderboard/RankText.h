#pragma once

// A ranking key as text whose byte order is the leaderboard's order, best first: what lets a
// sorted set ordered by bytes (Redis, all scores 0) hold any key, including exponents a double
// score cannot. Fixed width, lower-case hex with '|' after each part:
//   counter:    "EEEEEEEEEEEEEEEE|"                   (17 bytes)
//   big number: "EEEEEEEEEEEEEEEE|MMMMMMMMMMMMMMMM|"  (34 bytes)
// followed by the identifier, so equal keys order by identifier ascending.

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/LeaderboardKey.h"

namespace deepvein::backend {

inline constexpr std::size_t kCounterRankPrefixBytes = 17;
inline constexpr std::size_t kBigRankPrefixBytes = 34;

// `big` chooses the two-part form; the statistic decides (protocol::IsBigNumberStatistic).
std::string RankPrefix(const protocol::LeaderboardKey& key, bool big);

// The prefix with the identifier: one member of a statistic's sorted set.
std::string RankMember(const protocol::LeaderboardKey& key, bool big, std::string_view uid);

}  // namespace deepvein::backend

#pragma once

// A ranking key as bytes whose order is the leaderboard's order, best first: what lets a sorted
// set ordered by bytes (Redis, all scores 0) hold any key, including exponents a double score
// cannot. Fixed width, big-endian binary (any byte may occur, so readers slice by width):
//   counter:    8 bytes  (the count)
//   big number: 16 bytes (the exponent, then the mantissa)
// followed by the identifier, so equal keys order by identifier ascending. Binary rather than
// text because Redis inserts the shorter members of a rebuild markedly faster.

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/LeaderboardKey.h"

namespace deepvein::backend {

inline constexpr std::size_t kCounterRankPrefixBytes = 8;
inline constexpr std::size_t kBigRankPrefixBytes = 16;

// `big` chooses the two-part form; the statistic decides (protocol::IsBigNumberStatistic).
std::string RankPrefix(const protocol::LeaderboardKey& key, bool big);
// The same, appended to `out`.
void AppendRankPrefix(std::string& out, const protocol::LeaderboardKey& key, bool big);

// The prefix with the identifier: one member of a statistic's sorted set.
std::string RankMember(const protocol::LeaderboardKey& key, bool big, std::string_view uid);

// Whether a's member sorts before b's, without making either: for ordering many at once.
bool RankMemberBefore(const protocol::LeaderboardKey& a, std::string_view uidA,
                      const protocol::LeaderboardKey& b, std::string_view uidB, bool big);

}  // namespace deepvein::backend

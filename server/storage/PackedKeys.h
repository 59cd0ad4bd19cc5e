#pragma once

// A player's ten ranking keys as one 160-byte value, the form the narrow leaderboard_keys
// tables keep them in: per statistic in statistic order, the major part as a big-endian
// two's-complement int64, then the minor part as a big-endian IEEE 754 double (PostgreSQL's
// int8send and float8send write the same bytes). One column instead of twenty makes reading a
// million players at start several times cheaper for both stores.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "server/leaderboard/LeaderboardEntry.h"

namespace deepvein::backend {

using RankingKeys = std::array<protocol::LeaderboardKey, kStatisticCount>;

inline constexpr std::size_t kPackedKeysBytes = kStatisticCount * 16;

std::string PackKeys(const RankingKeys& keys);
// Nothing unless `packed` has exactly the packed size.
std::optional<RankingKeys> UnpackKeys(std::string_view packed);

}  // namespace deepvein::backend

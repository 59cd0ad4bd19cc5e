#pragma once

// The leaderboard request: players not banned, sorted descending by one statistic, at most
// Limit of them. On the wire:
//   {"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":100}

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "protocol/LeaderboardStatistic.h"
#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

inline constexpr std::int32_t kMinLeaderboardLimit = 1;
inline constexpr std::int32_t kMaxLeaderboardLimit = 500;
inline constexpr const char* kBanFilterPath = "System.Ban";

struct LeaderboardQuery {
    LeaderboardStatistic Statistic = LeaderboardStatistic::TotalMinedGold;
    std::int32_t Limit = 100;

    friend bool operator==(const LeaderboardQuery&, const LeaderboardQuery&) = default;
};

nlohmann::json EncodeLeaderboardQuery(const LeaderboardQuery& query);

// Only the one shape above is served: the ban filter equal to false, and orderBy naming a
// statistic exactly as LeaderboardOrderBy gives it (any other path is refused, so no query can
// sort by, or reveal, another field). Unknown members are refused.
Result<LeaderboardQuery> ParseLeaderboardQuery(const nlohmann::json& query);

// The statistic a list of sort paths names, or an error whose path indexes into "/orderBy".
Result<LeaderboardStatistic> ResolveOrderBy(const std::vector<std::string>& paths);

}  // namespace deepvein::protocol

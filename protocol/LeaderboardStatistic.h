#pragma once

// The ten lifetime statistics a leaderboard can rank, and the document paths that sort them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::protocol {

// The game names it EnumStatistics; the values are the leaderboard tabs' numbers.
enum class LeaderboardStatistic : std::int32_t {
    TotalMinedGold = 0,
    Taps = 1,
    MaxMinedPerSecond = 2,
    MaxMinedPerTap = 3,
    CatchGolds = 4,
    CompletedQuests = 5,
    ActivatedBoosts = 6,
    ActivatedEquipments = 7,
    ActivatedTimerBonus = 8,
    PlayTime = 9,
};

inline constexpr std::array<LeaderboardStatistic, 10> kLeaderboardStatistics = {
    LeaderboardStatistic::TotalMinedGold,      LeaderboardStatistic::Taps,
    LeaderboardStatistic::MaxMinedPerSecond,   LeaderboardStatistic::MaxMinedPerTap,
    LeaderboardStatistic::CatchGolds,          LeaderboardStatistic::CompletedQuests,
    LeaderboardStatistic::ActivatedBoosts,     LeaderboardStatistic::ActivatedEquipments,
    LeaderboardStatistic::ActivatedTimerBonus, LeaderboardStatistic::PlayTime,
};

// The field name in the document's Statistic section, e.g. "TotalMinedGold".
std::string_view StatisticName(LeaderboardStatistic statistic);

// Big numbers (the gold sum and the two maxima) rank by exponent, then mantissa; the seven
// counters rank by their 64-bit value.
bool IsBigNumberStatistic(LeaderboardStatistic statistic);

// The descending sort a query names for the statistic: {"Statistic.Taps"} for a counter,
// {"Statistic.TotalMinedGold.Exponent", "Statistic.TotalMinedGold.Mantissa"} for a big number.
std::vector<std::string> LeaderboardOrderBy(LeaderboardStatistic statistic);

std::optional<LeaderboardStatistic> StatisticFromName(std::string_view name);

}  // namespace deepvein::protocol

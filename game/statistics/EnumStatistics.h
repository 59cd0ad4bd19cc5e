#pragma once

#include <array>

namespace deepvein {

// The ten lifetime statistics, in the order the popups list them and the leaderboards number
// their tabs. The values are those of the document's leaderboard queries.
enum class EnumStatistics : int {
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

inline constexpr std::array<EnumStatistics, 10> kAllStatistics = {
    EnumStatistics::TotalMinedGold,      EnumStatistics::Taps,
    EnumStatistics::MaxMinedPerSecond,   EnumStatistics::MaxMinedPerTap,
    EnumStatistics::CatchGolds,          EnumStatistics::CompletedQuests,
    EnumStatistics::ActivatedBoosts,     EnumStatistics::ActivatedEquipments,
    EnumStatistics::ActivatedTimerBonus, EnumStatistics::PlayTime,
};

// The name of the statistic, which is also its language key and its field in the document.
const char* ToString(EnumStatistics statistic);

// The gold sum and the two maxima are big numbers; the other seven are counters.
bool IsBigNumber(EnumStatistics statistic);

}  // namespace deepvein

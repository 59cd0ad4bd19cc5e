/*
 * Gives each statistic its field name, its kind and its sort paths. StatisticName is the single
 * source of names: the sort paths are built from it and StatisticFromName searches through it, so
 * both directions agree.
 */
#include "protocol/LeaderboardStatistic.h"

namespace deepvein::protocol {

std::string_view StatisticName(LeaderboardStatistic statistic) {
    switch (statistic) {
        case LeaderboardStatistic::TotalMinedGold:
            return "TotalMinedGold";
        case LeaderboardStatistic::Taps:
            return "Taps";
        case LeaderboardStatistic::MaxMinedPerSecond:
            return "MaxMinedPerSecond";
        case LeaderboardStatistic::MaxMinedPerTap:
            return "MaxMinedPerTap";
        case LeaderboardStatistic::CatchGolds:
            return "CatchGolds";
        case LeaderboardStatistic::CompletedQuests:
            return "CompletedQuests";
        case LeaderboardStatistic::ActivatedBoosts:
            return "ActivatedBoosts";
        case LeaderboardStatistic::ActivatedEquipments:
            return "ActivatedEquipments";
        case LeaderboardStatistic::ActivatedTimerBonus:
            return "ActivatedTimerBonus";
        case LeaderboardStatistic::PlayTime:
            return "PlayTime";
    }
    // Reached only by a value outside the enumeration, for instance one cast from an integer.
    return "";
}

bool IsBigNumberStatistic(LeaderboardStatistic statistic) {
    return statistic == LeaderboardStatistic::TotalMinedGold ||
           statistic == LeaderboardStatistic::MaxMinedPerSecond ||
           statistic == LeaderboardStatistic::MaxMinedPerTap;
}

// ResolveOrderBy accepts the Exponent path only at position 0 and the Mantissa path only at 1, so
// another order here would make encoded queries be refused.
std::vector<std::string> LeaderboardOrderBy(LeaderboardStatistic statistic) {
    const std::string path = "Statistic." + std::string(StatisticName(statistic));
    if (IsBigNumberStatistic(statistic)) {
        return {path + ".Exponent", path + ".Mantissa"};
    }
    return {path};
}

// The match is exact, including case. A statistic missing from kLeaderboardStatistics could be
// named but never found.
std::optional<LeaderboardStatistic> StatisticFromName(std::string_view name) {
    for (const LeaderboardStatistic statistic : kLeaderboardStatistics) {
        if (StatisticName(statistic) == name) {
            return statistic;
        }
    }
    return std::nullopt;
}

}  // namespace deepvein::protocol

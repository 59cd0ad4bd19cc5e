/*
 * Gives each statistic its name and tells which ones are big numbers. The names are used as keys,
 * not just for display: PopupLeaders takes its title's language key from ToString, so changing a
 * string here changes what is looked up.
 */
#include "game/statistics/EnumStatistics.h"

namespace deepvein {

const char* ToString(EnumStatistics statistic) {
    // There is no default case, so compilers that warn about unhandled enumerators can point out a
    // missing one.
    switch (statistic) {
        case EnumStatistics::TotalMinedGold:
            return "TotalMinedGold";
        case EnumStatistics::Taps:
            return "Taps";
        case EnumStatistics::MaxMinedPerSecond:
            return "MaxMinedPerSecond";
        case EnumStatistics::MaxMinedPerTap:
            return "MaxMinedPerTap";
        case EnumStatistics::CatchGolds:
            return "CatchGolds";
        case EnumStatistics::CompletedQuests:
            return "CompletedQuests";
        case EnumStatistics::ActivatedBoosts:
            return "ActivatedBoosts";
        case EnumStatistics::ActivatedEquipments:
            return "ActivatedEquipments";
        case EnumStatistics::ActivatedTimerBonus:
            return "ActivatedTimerBonus";
        case EnumStatistics::PlayTime:
            return "PlayTime";
    }
    // Reached only with a value outside the enumerators, such as a cast from 10.
    return "";
}

bool IsBigNumber(EnumStatistics statistic) {
    return statistic == EnumStatistics::TotalMinedGold ||
           statistic == EnumStatistics::MaxMinedPerSecond ||
           statistic == EnumStatistics::MaxMinedPerTap;
}

}  // namespace deepvein

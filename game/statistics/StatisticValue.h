#pragma once

#include <cstdint>
#include <string>

#include "framework/values/BigValue.h"
#include "game/statistics/EnumStatistics.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Localization;
class Statistic;

// One statistic's value, big number or counter, as the popups compare and show it.
struct StatisticValue {
    EnumStatistics Type = EnumStatistics::TotalMinedGold;
    BigValue Big;              // the gold sum and the two maxima
    std::int64_t Counter = 0;  // the other seven

    static StatisticValue Of(const Statistic& statistic, EnumStatistics type);
    static StatisticValue Of(const protocol::StatisticSync& stored, EnumStatistics type);

    // Short big-number notation for the big numbers, the duration with days as the largest unit
    // for the play time, whole-number notation for the other counters.
    std::string Text(const Localization& lang) const;

    friend bool operator<(const StatisticValue& a, const StatisticValue& b) {
        return IsBigNumber(a.Type) ? a.Big < b.Big : a.Counter < b.Counter;
    }
};

}  // namespace deepvein

/*
 * Reads one statistic from either the live component or a stored document into a common form, and
 * turns it into display text. The type decides which of the two value fields counts; the other
 * stays at its default. Since both sources end in the same struct, a local value and a stored one
 * can be compared and printed alike.
 */
#include "game/statistics/StatisticValue.h"

#include "framework/format/EnumTime.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateNums.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "game/statistics/Statistic.h"

namespace deepvein {
namespace {

std::int64_t StoredCounter(const protocol::StatisticSync& stored, EnumStatistics type) {
    switch (type) {
        case EnumStatistics::Taps:
            return stored.Taps;
        case EnumStatistics::CatchGolds:
            return stored.CatchGolds;
        case EnumStatistics::CompletedQuests:
            return stored.CompletedQuests;
        case EnumStatistics::ActivatedBoosts:
            return stored.ActivatedBoosts;
        case EnumStatistics::ActivatedEquipments:
            return stored.ActivatedEquipments;
        case EnumStatistics::ActivatedTimerBonus:
            return stored.ActivatedTimerBonus;
        case EnumStatistics::PlayTime:
            return stored.PlayTime;
        // Zero here is an ordinary answer, not an error: the stored overload of Of asks for both
        // kinds of value whatever the type.
        default:
            return 0;
    }
}

BigValue StoredBig(const protocol::StatisticSync& stored, EnumStatistics type) {
    switch (type) {
        case EnumStatistics::TotalMinedGold:
            return BigValue(stored.TotalMinedGold);
        case EnumStatistics::MaxMinedPerSecond:
            return BigValue(stored.MaxMinedPerSecond);
        case EnumStatistics::MaxMinedPerTap:
            return BigValue(stored.MaxMinedPerTap);
        default:
            return {};
    }
}

}  // namespace

StatisticValue StatisticValue::Of(const Statistic& statistic, EnumStatistics type) {
    StatisticValue value;
    value.Type = type;
    // The live component asserts on a type of the wrong kind, so only the matching accessor may be
    // called.
    if (IsBigNumber(type)) {
        value.Big = statistic.BigNumber(type);
    } else {
        value.Counter = statistic.Counter(type);
    }
    return value;
}

// No branch is needed, because the helper that does not fit the type returns its neutral value.
// For Taps, Big stays default and Counter takes the stored count.
StatisticValue StatisticValue::Of(const protocol::StatisticSync& stored, EnumStatistics type) {
    return {.Type = type, .Big = StoredBig(stored, type), .Counter = StoredCounter(stored, type)};
}

std::string StatisticValue::Text(const Localization& lang) const {
    if (IsBigNumber(Type)) {
        return FormateBigNums::GetFormate(Big);
    }
    if (Type == EnumStatistics::PlayTime) {
        return FormateTime::GetFormateLocalized(lang, Counter, EnumTime::Days);
    }
    // A double holds whole numbers exactly up to 9007199254740992 (2 to the 53rd); larger counts
    // may be rounded for display.
    return FormateNums::GetFormate(static_cast<double>(Counter));
}

}  // namespace deepvein

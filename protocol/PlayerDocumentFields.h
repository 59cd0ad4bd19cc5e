#pragma once

// The player document's shape written once: every section's fields with their stored names and
// the values a real game can hold. The encoder, the decoder, the quick scan and the range check
// all walk these tables, so a new field is added here and nowhere else.
//
// A visitor is called as `visit(name, member, bounds)` for every field in stored order. Members
// are the leaf types (bool, std::int32_t, std::int64_t, double, OptionalString, Timestamp), a
// nested section (one with a FieldTable), or the miners' list.

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "protocol/PlayerDocument.h"

namespace deepvein::protocol {

// What a field may hold. Integers and mantissas outside [Min, Max] were not made by playing; an
// enumeration's integer outside its values cannot even be read.
struct FieldBounds {
    std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    bool Enumeration = false;
};

inline constexpr FieldBounds kAnyValue{};
// Amounts, levels, counters, timers and clocks.
inline constexpr FieldBounds kNotNegative{0, std::numeric_limits<std::int64_t>::max()};
// The largest exponent stands for infinity, which no amount of a real game reaches.
inline constexpr FieldBounds kFiniteExponent{std::numeric_limits<std::int64_t>::min(),
                                             std::numeric_limits<std::int64_t>::max() - 1};

constexpr FieldBounds EnumerationOf(std::int32_t count) {
    return {0, count - 1, true};
}

// Specialised for every section below; `Visit` takes the section const or not.
template <class Section>
struct FieldTable;

// A section, as opposed to a leaf value: its table is defined.
template <class T>
concept HasFieldTable = requires {
    sizeof(FieldTable<std::remove_const_t<T>>);
};

template <class Section, class Visitor>
void VisitFields(Section& section, Visitor&& visit) {
    FieldTable<std::remove_const_t<Section>>::Visit(section, visit);
}

template <>
struct FieldTable<BigDoubleStruct> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        // Every big number of the document is an amount or a maximum of amounts.
        v("Mantissa", s.Mantissa, kNotNegative);
        v("Exponent", s.Exponent, kFiniteExponent);
    }
};

template <>
struct FieldTable<SystemSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("InstallerName", s.InstallerName, kAnyValue);
        v("Version", s.Version, kAnyValue);
        v("Identifier", s.Identifier, kAnyValue);
        v("Ban", s.Ban, kAnyValue);
        v("Email", s.Email, kAnyValue);
        v("AuthUID", s.AuthUID, kAnyValue);
        v("PlayerName", s.PlayerName, kAnyValue);
        v("LastGameTime", s.LastGameTime, kAnyValue);
        v("LocalTime", s.LocalTime, kNotNegative);
    }
};

template <>
struct FieldTable<GameSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("LocalTime", s.LocalTime, kNotNegative);
        v("Gold", s.Gold, kAnyValue);
        v("Gem", s.Gem, kNotNegative);
    }
};

template <>
struct FieldTable<ResourcesSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Gold", s.Gold, kAnyValue);
        v("Gem", s.Gem, kNotNegative);
    }
};

template <>
struct FieldTable<TimerStruct> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Timer", s.Timer, kNotNegative);
    }
};

template <>
struct FieldTable<EquipmentSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Gloves", s.Gloves, kAnyValue);
        v("Respirator", s.Respirator, kAnyValue);
        v("Helmet", s.Helmet, kAnyValue);
        v("WalkieTalkie", s.WalkieTalkie, kAnyValue);
        v("Rope", s.Rope, kAnyValue);
        v("Safe", s.Safe, kAnyValue);
    }
};

template <>
struct FieldTable<ActiveStruct> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("IsActive", s.IsActive, kAnyValue);
    }
};

template <>
struct FieldTable<ProductionSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("DieselGenerator", s.DieselGenerator, kAnyValue);
        v("OxygenCylinders", s.OxygenCylinders, kAnyValue);
        v("AdditionalMine", s.AdditionalMine, kAnyValue);
        v("Seismograph", s.Seismograph, kAnyValue);
    }
};

template <>
struct FieldTable<PickaxeSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Level", s.Level, kNotNegative);
    }
};

template <>
struct FieldTable<BoostSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("TapCounter", s.TapCounter, kNotNegative);
        v("TimerBonus", s.TimerBonus, kNotNegative);
    }
};

template <>
struct FieldTable<MinerSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Level", s.Level, kNotNegative);
    }
};

template <>
struct FieldTable<CurrentQuestSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Done", s.Done, kAnyValue);
        v("Condition", s.Condition, EnumerationOf(kQuestConditionCount));
        v("NeedDone", s.NeedDone, kAnyValue);
        v("ConditionMinerId", s.ConditionMinerId, kNotNegative);
        v("Reward", s.Reward, EnumerationOf(kQuestRewardCount));
        v("RewardCount", s.RewardCount, kAnyValue);
        v("RewardMinerId", s.RewardMinerId, kNotNegative);
    }
};

template <>
struct FieldTable<CompletedStruct> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Done", s.Done, kAnyValue);
    }
};

template <>
struct FieldTable<BonusesSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("Brodwick", s.Brodwick, kAnyValue);
        v("Felloway", s.Felloway, kAnyValue);
        v("Tembrake", s.Tembrake, kAnyValue);
        v("Discord", s.Discord, kAnyValue);
    }
};

template <>
struct FieldTable<TutorialSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("MinersBtn", s.MinersBtn, kAnyValue);
        v("ToolsBtn", s.ToolsBtn, kAnyValue);
        v("QuestBtn", s.QuestBtn, kAnyValue);
        v("ShopBtn", s.ShopBtn, kAnyValue);
        v("GemBar", s.GemBar, kAnyValue);
        v("BonusesBtn", s.BonusesBtn, kAnyValue);
        v("StatisticBtn", s.StatisticBtn, kAnyValue);
    }
};

template <>
struct FieldTable<StatisticSync> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("TotalMinedGold", s.TotalMinedGold, kAnyValue);
        v("Taps", s.Taps, kNotNegative);
        v("MaxMinedPerSecond", s.MaxMinedPerSecond, kAnyValue);
        v("MaxMinedPerTap", s.MaxMinedPerTap, kAnyValue);
        v("CatchGolds", s.CatchGolds, kNotNegative);
        v("CompletedQuests", s.CompletedQuests, kNotNegative);
        v("ActivatedBoosts", s.ActivatedBoosts, kNotNegative);
        v("ActivatedEquipments", s.ActivatedEquipments, kNotNegative);
        v("ActivatedTimerBonus", s.ActivatedTimerBonus, kNotNegative);
        v("PlayTime", s.PlayTime, kNotNegative);
    }
};

// The twelve sections, each checked and, at the game's start, recovered on its own.
template <>
struct FieldTable<PlayerDocument> {
    template <class S, class V>
    static void Visit(S& s, V& v) {
        v("System", s.System, kAnyValue);
        v("Game", s.Game, kAnyValue);
        v("Resources", s.Resources, kAnyValue);
        v("Equipment", s.Equipment, kAnyValue);
        v("Production", s.Production, kAnyValue);
        v("Pickaxe", s.Pickaxe, kAnyValue);
        v("Boost", s.Boost, kAnyValue);
        v("Miners", s.Miners, kAnyValue);
        v("CurrentQuest", s.CurrentQuest, kAnyValue);
        v("Bonuses", s.Bonuses, kAnyValue);
        v("Tutorial", s.Tutorial, kAnyValue);
        v("Statistic", s.Statistic, kAnyValue);
    }
};

}  // namespace deepvein::protocol

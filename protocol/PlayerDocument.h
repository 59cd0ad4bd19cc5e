#pragma once

// The player's saved game as it is stored: one document per account, twelve sections, written
// whole on every save. Plain data shared by the game (which builds and reads it) and the server
// (which validates, stores and ranks it); member names are the stored field names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/BigDoubleStruct.h"
#include "protocol/Timestamp.h"

namespace deepvein::protocol {

using deepvein::BigDoubleStruct;

// Strings may be unset; an unset string is stored as null.
using OptionalString = std::optional<std::string>;

struct SystemSync {
    OptionalString InstallerName;
    OptionalString Version;
    OptionalString Identifier;
    bool Ban = false;
    OptionalString Email;
    OptionalString AuthUID;
    OptionalString PlayerName;
    Timestamp LastGameTime;
    std::int64_t LocalTime = 0;

    friend bool operator==(const SystemSync&, const SystemSync&) = default;
};

// The older form of resources and clock: read once, always written empty.
struct GameSync {
    std::int64_t LocalTime = 0;
    OptionalString Gold;  // big-number text
    std::int32_t Gem = 0;

    friend bool operator==(const GameSync&, const GameSync&) = default;
};

struct ResourcesSync {
    BigDoubleStruct Gold;
    std::int32_t Gem = 0;

    friend bool operator==(const ResourcesSync&, const ResourcesSync&) = default;
};

// Remaining whole seconds of a timed piece; 0 is off.
struct TimerStruct {
    std::int64_t Timer = 0;

    friend bool operator==(const TimerStruct&, const TimerStruct&) = default;
};

struct EquipmentSync {
    TimerStruct Gloves;
    TimerStruct Respirator;
    TimerStruct Helmet;
    TimerStruct WalkieTalkie;
    TimerStruct Rope;
    TimerStruct Safe;

    friend bool operator==(const EquipmentSync&, const EquipmentSync&) = default;
};

struct ActiveStruct {
    bool IsActive = false;

    friend bool operator==(const ActiveStruct&, const ActiveStruct&) = default;
};

struct ProductionSync {
    ActiveStruct DieselGenerator;
    ActiveStruct OxygenCylinders;
    ActiveStruct AdditionalMine;
    ActiveStruct Seismograph;

    friend bool operator==(const ProductionSync&, const ProductionSync&) = default;
};

struct PickaxeSync {
    std::int32_t Level = 0;

    friend bool operator==(const PickaxeSync&, const PickaxeSync&) = default;
};

struct BoostSync {
    std::int32_t TapCounter = 0;
    std::int32_t TimerBonus = 0;

    friend bool operator==(const BoostSync&, const BoostSync&) = default;
};

struct MinerSync {
    std::int32_t Level = 0;

    friend bool operator==(const MinerSync&, const MinerSync&) = default;
};

// The quest enumerations travel as their integer values; these bound them.
inline constexpr std::int32_t kQuestConditionCount = 8;  // 0 None .. 7 CatchGolds
inline constexpr std::int32_t kQuestRewardCount = 3;     // 0 Golds, 1 Gems, 2 Miners

struct CurrentQuestSync {
    BigDoubleStruct Done;
    std::int32_t Condition = 0;
    BigDoubleStruct NeedDone;
    std::int32_t ConditionMinerId = 0;
    std::int32_t Reward = 0;
    BigDoubleStruct RewardCount;
    std::int32_t RewardMinerId = 0;

    friend bool operator==(const CurrentQuestSync&, const CurrentQuestSync&) = default;
};

struct CompletedStruct {
    bool Done = false;

    friend bool operator==(const CompletedStruct&, const CompletedStruct&) = default;
};

struct BonusesSync {
    CompletedStruct Brodwick;
    CompletedStruct Felloway;
    CompletedStruct Tembrake;
    CompletedStruct Discord;

    friend bool operator==(const BonusesSync&, const BonusesSync&) = default;
};

// True means the step is done.
struct TutorialSync {
    bool MinersBtn = false;
    bool ToolsBtn = false;
    bool QuestBtn = false;
    bool ShopBtn = false;
    bool GemBar = false;
    bool BonusesBtn = false;
    bool StatisticBtn = false;

    friend bool operator==(const TutorialSync&, const TutorialSync&) = default;
};

struct StatisticSync {
    BigDoubleStruct TotalMinedGold;
    std::int64_t Taps = 0;
    BigDoubleStruct MaxMinedPerSecond;
    BigDoubleStruct MaxMinedPerTap;
    std::int64_t CatchGolds = 0;
    std::int64_t CompletedQuests = 0;
    std::int64_t ActivatedBoosts = 0;
    std::int64_t ActivatedEquipments = 0;
    std::int64_t ActivatedTimerBonus = 0;
    std::int64_t PlayTime = 0;  // seconds

    friend bool operator==(const StatisticSync&, const StatisticSync&) = default;
};

struct PlayerDocument {
    SystemSync System;
    GameSync Game;
    ResourcesSync Resources;
    EquipmentSync Equipment;
    ProductionSync Production;
    PickaxeSync Pickaxe;
    BoostSync Boost;
    std::vector<MinerSync> Miners;  // one per miner kind, in the miners' order
    CurrentQuestSync CurrentQuest;
    BonusesSync Bonuses;
    TutorialSync Tutorial;
    StatisticSync Statistic;

    friend bool operator==(const PlayerDocument&, const PlayerDocument&) = default;
};

}  // namespace deepvein::protocol

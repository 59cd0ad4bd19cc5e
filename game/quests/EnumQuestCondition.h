#pragma once

#include <cstdint>

namespace deepvein {

// What a quest asks for. The values are stored in the player's document.
enum class EnumQuestCondition : std::int32_t {
    None = 0,  // no quest yet: a new player
    MineGold = 1,
    Taps = 2,
    BuyPickaxe = 3,
    BuyMiner = 4,
    ActivateEquipment = 5,
    ActivateBoost = 6,
    CatchGolds = 7,
};

// What a quest grants. The values are stored in the player's document.
enum class EnumQuestReward : std::int32_t {
    Golds = 0,
    Gems = 1,
    Miners = 2,
};

}  // namespace deepvein

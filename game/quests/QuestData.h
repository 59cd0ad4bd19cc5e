#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// One quest kind of the catalogue (assets/data/quests.json).
struct QuestConditionData {
    std::int32_t Condition = 0;  // an EnumQuestCondition
    std::string Description;     // localization key of a format: the target in {0}
                                 // (BuyMiner: the miner's name in {0}, the target in {1})
    std::string Icon;
    std::vector<std::int32_t> CountRange;  // inclusive bounds of the drawn count
    // MineGold: seconds of miner income added to the target; BuyPickaxe, ActivateEquipment,
    // ActivateBoost: the target; BuyMiner: how far below the top hired miner the target may be.
    std::int32_t AdditionalCondition = 0;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField{"Condition", &QuestConditionData::Condition},
            JsonField{"Description", &QuestConditionData::Description},
            JsonField{"Icon", &QuestConditionData::Icon},
            JsonField{"CountRange", &QuestConditionData::CountRange},
            JsonField{"AdditionalCondition", &QuestConditionData::AdditionalCondition}};
    }
};

// One reward kind of the catalogue.
struct QuestRewardData {
    std::int32_t Reward = 0;  // an EnumQuestReward
    std::string Icon;
    std::vector<std::int32_t> RewardRange;  // inclusive bounds of the drawn count
    // Miners: how far below the top hired miner the rewarded miner may be.
    std::int32_t AdditionalCondition = 0;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Reward", &QuestRewardData::Reward},
                          JsonField{"Icon", &QuestRewardData::Icon},
                          JsonField{"RewardRange", &QuestRewardData::RewardRange},
                          JsonField{"AdditionalCondition", &QuestRewardData::AdditionalCondition}};
    }
};

// The quests' catalogue: one entry per condition and per reward, and the panel's prices.
struct QuestCatalogue {
    std::vector<QuestConditionData> Conditions;
    std::vector<QuestRewardData> Rewards;
    std::int32_t ClaimMultiplier = 0;  // the plain claim button
    std::int32_t AdsMultiplier = 0;    // the claim after a rewarded video
    std::int32_t SkipGemCost = 0;      // gems a skip costs

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Conditions", &QuestCatalogue::Conditions},
                          JsonField{"Rewards", &QuestCatalogue::Rewards},
                          JsonField{"ClaimMultiplier", &QuestCatalogue::ClaimMultiplier},
                          JsonField{"AdsMultiplier", &QuestCatalogue::AdsMultiplier},
                          JsonField{"SkipGemCost", &QuestCatalogue::SkipGemCost}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const QuestCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

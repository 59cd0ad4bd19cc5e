/*
 * Validates the quest catalogue in both directions: the conditions and rewards a quest can draw
 * must have entries, and the entries must name known kinds with usable ranges. The enums supply
 * the limits, so the lists are compared with the code rather than with a fixed count. Each problem
 * goes to CatalogueCheck under the name of the field, and for list entries through an item made
 * for that index.
 */
#include "game/quests/QuestData.h"

#include <algorithm>
#include <string>

#include "game/core/CatalogueCheck.h"
#include "game/quests/EnumQuestCondition.h"

namespace deepvein {

void Check(const QuestCatalogue& catalogue, const CatalogueCheck& check) {
    // A new quest draws any condition and any reward: each needs its entry.
    constexpr auto kFirst = static_cast<std::int32_t>(EnumQuestCondition::MineGold);
    // The range leaves out None, so an entry naming None is refused below like any unknown number.
    constexpr auto kLast = static_cast<std::int32_t>(EnumQuestCondition::CatchGolds);
    for (std::int32_t condition = kFirst; condition <= kLast; ++condition) {
        if (std::ranges::find(catalogue.Conditions, condition, &QuestConditionData::Condition) ==
            catalogue.Conditions.end()) {
            check.Refuse("Conditions", "has no entry for condition " + std::to_string(condition));
        }
    }
    for (std::size_t i = 0; i < catalogue.Conditions.size(); ++i) {
        const QuestConditionData& entry = catalogue.Conditions[i];
        const CatalogueCheck item = check.Item("Conditions", i);
        if (entry.Condition < kFirst || entry.Condition > kLast) {
            item.Refuse("Condition", std::to_string(entry.Condition) + " is no quest condition");
        }
        // Comes before the read of CountRange[0], which needs a non-empty list.
        item.Bounds("CountRange", entry.CountRange, false);
        item.AtLeast("CountRange", entry.CountRange[0], 1);
        item.AtLeast("AdditionalCondition", entry.AdditionalCondition, 0);
    }
    // Miners is the last reward, so its value plus one is the count: with Golds 0, Gems 1 and
    // Miners 2 the loop looks for 0 to 2, and an entry with 3 is refused.
    constexpr auto kRewards = static_cast<std::int32_t>(EnumQuestReward::Miners) + 1;
    for (std::int32_t reward = 0; reward < kRewards; ++reward) {
        if (std::ranges::find(catalogue.Rewards, reward, &QuestRewardData::Reward) ==
            catalogue.Rewards.end()) {
            check.Refuse("Rewards", "has no entry for reward " + std::to_string(reward));
        }
    }
    for (std::size_t i = 0; i < catalogue.Rewards.size(); ++i) {
        const QuestRewardData& entry = catalogue.Rewards[i];
        const CatalogueCheck item = check.Item("Rewards", i);
        if (entry.Reward < 0 || entry.Reward >= kRewards) {
            item.Refuse("Reward", std::to_string(entry.Reward) + " is no quest reward");
        }
        item.Bounds("RewardRange", entry.RewardRange, false);
        item.AtLeast("RewardRange", entry.RewardRange[0], 1);
        item.AtLeast("AdditionalCondition", entry.AdditionalCondition, 0);
    }
    // A multiplier of 1 passes and 0 does not, while a skip may cost 0 gems.
    check.AtLeast("ClaimMultiplier", catalogue.ClaimMultiplier, 1);
    check.AtLeast("AdsMultiplier", catalogue.AdsMultiplier, 1);
    check.AtLeast("SkipGemCost", catalogue.SkipGemCost, 0);
}

}  // namespace deepvein

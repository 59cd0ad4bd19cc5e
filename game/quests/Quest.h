#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "framework/values/SafeValue.h"
#include "game/core/QuestEvents.h"
#include "game/core/QuestSources.h"
#include "game/quests/EnumQuestCondition.h"
#include "game/quests/QuestData.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Gem;
class Gold;
class IMinersRoster;
class IPickaxeProgress;

// The one current quest: generated from the catalogue with targets and rewards that keep pace
// with the gold per tap and per second, fed by the other features' events, claimed in the quest
// panel. A new quest never repeats the kind of the one it replaces.
class Quest : public engine::Component, public IQuestEvents {
public:
    // `refusal` is what the panel and the skip popup play when a claim or a payment is refused.
    explicit Quest(QuestCatalogue catalogue,
                   std::shared_ptr<const engine::AudioClip> refusal = nullptr);

    // The saved quest; a None condition (a new player) loads nothing else.
    void Initialize(const protocol::CurrentQuestSync& saved);
    // Subscribes to every progress source and the safe; a new player gets a MineGold quest.
    void PostInitialize(Gold& gold, Gem& gem, IMinersRoster& miners, IPickaxeProgress& pickaxe,
                        QuestSources sources = {});

    protocol::CurrentQuestSync Sync() const;

    // One tap on the ore, manual or automatic.
    void AddTap();
    // Counts every tap `taps` announces (the ore's, once the main screen exists).
    void FollowTaps(engine::EventView<> taps);
    // Replaces the quest; None draws any kind but the current one.
    void GenerateNewQuest(EnumQuestCondition condition);
    // Done reached the target.
    bool HasKey() const { return _done >= _needDone; }
    // Grants the reward times the safe and `multiplier`, then generates the next quest. The
    // caller checks HasKey first.
    void ClaimReward(std::int32_t multiplier);
    // The reward as the panel shows it (times the safe); `bonus` is " (x{safe})" while the safe
    // runs, else empty.
    BigValue GetCurrentReward(std::string& bonus) const;
    // The reward granted by a claim with `multiplier`.
    BigValue GetCurrentReward(std::int32_t multiplier) const;

    // The largest index of a hired miner, 0 when none is hired.
    std::int32_t TopHiredMiner() const;

    const BigValue& Done() const { return _done; }
    const BigValue& NeedDone() const { return _needDone; }
    EnumQuestCondition Condition() const { return _condition; }
    // The catalogue entry of the condition; asserts a quest exists.
    const QuestConditionData& ConditionData() const;
    std::int32_t ConditionMinerId() const { return _conditionMinerId; }
    EnumQuestReward Reward() const { return _reward; }
    const QuestRewardData& RewardData() const;
    const BigValue& RewardCount() const { return _rewardCount; }
    std::int32_t RewardMinerId() const { return _rewardMinerId; }
    const QuestCatalogue& Catalogue() const { return _catalogue; }
    const std::shared_ptr<const engine::AudioClip>& RefusalClip() const { return _refusal; }

    // Progress changed or the safe switched (false); a new quest (true: refresh the pictures).
    engine::EventView<bool> QuestUpdateEvent() {
        return engine::EventView<bool>(_questUpdateEvent);
    }
    // A reward was claimed.
    engine::EventView<> StatisticEvent() override { return engine::EventView<>(_statisticEvent); }
    // Any boost was activated, whatever the quest.
    engine::EventView<> ActivateBoostEvent() override {
        return engine::EventView<>(_activateBoostEvent);
    }
    // Any equipment piece was activated, whatever the quest.
    engine::EventView<> ActivateEquipmentEvent() override {
        return engine::EventView<>(_activateEquipmentEvent);
    }

protected:
    void OnDestroy() override;

private:
    void UpdateQuest(EnumQuestCondition condition, const BigValue& amount);
    void OnBuyMiner(std::size_t miner, std::int32_t level);
    void OnActivateEquipment();
    void OnActivateBoost();
    std::int32_t SafeFactor() const;
    static std::int32_t Draw(const std::vector<std::int32_t>& range);

    engine::Event<bool> _questUpdateEvent;
    engine::Event<> _statisticEvent;
    engine::Event<> _activateBoostEvent;
    engine::Event<> _activateEquipmentEvent;
    QuestCatalogue _catalogue;
    std::shared_ptr<const engine::AudioClip> _refusal;
    BigValue _done;
    BigValue _needDone;
    EnumQuestCondition _condition = EnumQuestCondition::None;
    SafeInt _conditionMinerId;
    EnumQuestReward _reward = EnumQuestReward::Golds;
    BigValue _rewardCount;
    SafeInt _rewardMinerId;
    Gold* _gold = nullptr;
    Gem* _gem = nullptr;
    IMinersRoster* _miners = nullptr;
    IPickaxeProgress* _pickaxe = nullptr;
    IMultiplierSource* _safe = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _tapSubscription;
};

}  // namespace deepvein

#pragma once

#include <vector>

#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "framework/values/SafeValue.h"
#include "game/core/TapCount.h"
#include "game/statistics/EnumStatistics.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Gold;
class IMinersIncome;
class IQuestEvents;
class IServer;
class ITapMultipliers;

// The player's ten lifetime statistics, shown in the statistics popup and ranked in the
// leaderboards. It only follows other components' events; nothing else writes to it, except
// the ore, which counts every tap (manual or automatic) through AddTap.
class Statistic : public engine::Component, public ITapCount {
public:
    // Copies the saved values (a new player's are all zero).
    void Initialize(const protocol::StatisticSync& saved);
    // Subscribes to the gold, the income, the quests, the timer bonus and the heartbeat of the
    // clock.
    void PostInitialize(Gold& gold, IMinersIncome& miners, IQuestEvents& quest,
                        ITapMultipliers& boosts, IServer& server);

    // The saved form of the ten values.
    protocol::StatisticSync Sync() const;

    // One tap of the ore, manual or automatic.
    void AddTap();
    // Counts every tap the ore announces (the main screen's ore, once it is built); replaces the
    // ore followed before, so a rebuilt screen is not counted twice.
    void FollowTaps(engine::EventView<> taps);

    // The handlers of the statistics' sources.
    void OnMaxMinedPerSecond(const BigValue& amount);
    void OnMaxMinedPerTap(const BigValue& amount);
    void OnCatchGolds();
    void OnCompleteQuest();
    void OnActivateBoost();
    void OnActivateEquipment();
    void OnActivateTimerBonus();

    const BigValue& TotalMinedGold() const { return _totalMinedGold; }
    SafeLong Taps() const { return _taps; }
    std::int64_t LifetimeTaps() const override { return _taps; }
    const BigValue& MaxMinedPerSecond() const { return _maxMinedPerSecond; }
    const BigValue& MaxMinedPerTap() const { return _maxMinedPerTap; }
    SafeLong CatchGolds() const { return _catchGolds; }
    SafeLong CompletedQuests() const { return _completedQuests; }
    SafeLong ActivatedBoosts() const { return _activatedBoosts; }
    SafeLong ActivatedEquipments() const { return _activatedEquipments; }
    SafeLong ActivatedTimerBonus() const { return _activatedTimerBonus; }
    // Whole seconds of play, one per heartbeat of the game clock.
    SafeLong PlayTime() const { return _playTime; }

    // A big-number statistic's value (TotalMinedGold, MaxMinedPerSecond, MaxMinedPerTap).
    const BigValue& BigNumber(EnumStatistics statistic) const;
    // A counter statistic's value (the other seven).
    std::int64_t Counter(EnumStatistics statistic) const;

private:
    void OnMinedGold(const BigValue& amount);
    void OnPlayTime();
    // Stops at the largest count: a stored document may carry any value.
    static void Increment(SafeLong& counter);

    BigValue _totalMinedGold;
    SafeLong _taps;
    BigValue _maxMinedPerSecond;
    BigValue _maxMinedPerTap;
    SafeLong _catchGolds;
    SafeLong _completedQuests;
    SafeLong _activatedBoosts;
    SafeLong _activatedEquipments;
    SafeLong _activatedTimerBonus;
    SafeLong _playTime;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _tapSubscription;
};

}  // namespace deepvein

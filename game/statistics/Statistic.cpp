/*
 * Keeps running totals, counts and maxima of play by listening to events that other components
 * raise. Initialize loads the saved values, PostInitialize and FollowTaps subscribe the handlers,
 * and Sync turns the current values back into their saved form. Loading has to come first, because
 * it assigns over the fields and would wipe out anything already counted. The whole-number
 * counters go up through Increment, while the big numbers are summed or compared directly.
 * BigNumber and Counter read one value by its enumerator.
 */
#include "game/statistics/Statistic.h"

#include <cassert>
#include <limits>

#include "framework/server/IServer.h"
#include "game/core/Gold.h"
#include "game/core/MinersIncome.h"
#include "game/core/QuestEvents.h"
#include "game/core/TapMultipliers.h"

namespace deepvein {

void Statistic::Initialize(const protocol::StatisticSync& saved) {
    _totalMinedGold = BigValue(saved.TotalMinedGold);
    _taps = saved.Taps;
    _maxMinedPerSecond = BigValue(saved.MaxMinedPerSecond);
    _maxMinedPerTap = BigValue(saved.MaxMinedPerTap);
    _catchGolds = saved.CatchGolds;
    _completedQuests = saved.CompletedQuests;
    _activatedBoosts = saved.ActivatedBoosts;
    _activatedEquipments = saved.ActivatedEquipments;
    _activatedTimerBonus = saved.ActivatedTimerBonus;
    _playTime = saved.PlayTime;
}

void Statistic::PostInitialize(Gold& gold, IMinersIncome& miners, IQuestEvents& quest,
                               ITapMultipliers& boosts, IServer& server) {
    // Dropping the old subscriptions first keeps a repeated call from handling each event twice.
    // The lambdas capture this, so the subscriptions are held as members and go when the object
    // does.
    _subscriptions.clear();
    _subscriptions.push_back(
        gold.StatisticEvent().Subscribe([this](const BigValue& amount) { OnMinedGold(amount); }));
    // The miners computed their start-up income before this subscription: the maximum first
    // follows the income's next change.
    _subscriptions.push_back(miners.MinedPerSecondEvent().Subscribe(
        [this](const BigValue& amount) { OnMaxMinedPerSecond(amount); }));
    // This event brings the gold of a tap and feeds only the maximum; the number of taps is
    // counted through FollowTaps.
    _subscriptions.push_back(
        gold.TapEvent().Subscribe([this](const BigValue& amount) { OnMaxMinedPerTap(amount); }));
    _subscriptions.push_back(gold.CatchEvent().Subscribe([this] { OnCatchGolds(); }));
    _subscriptions.push_back(quest.StatisticEvent().Subscribe([this] { OnCompleteQuest(); }));
    _subscriptions.push_back(quest.ActivateBoostEvent().Subscribe([this] { OnActivateBoost(); }));
    _subscriptions.push_back(
        quest.ActivateEquipmentEvent().Subscribe([this] { OnActivateEquipment(); }));
    _subscriptions.push_back(
        boosts.StatisticTimerBonusEvent().Subscribe([this] { OnActivateTimerBonus(); }));
    _subscriptions.push_back(server.UpdateTimeEvent().Subscribe([this] { OnPlayTime(); }));
}

// Mirrors Initialize field by field: a statistic added to one and not the other would be lost
// between save and load.
protocol::StatisticSync Statistic::Sync() const {
    return {
        .TotalMinedGold = _totalMinedGold.ToStruct(),
        .Taps = _taps,
        .MaxMinedPerSecond = _maxMinedPerSecond.ToStruct(),
        .MaxMinedPerTap = _maxMinedPerTap.ToStruct(),
        .CatchGolds = _catchGolds,
        .CompletedQuests = _completedQuests,
        .ActivatedBoosts = _activatedBoosts,
        .ActivatedEquipments = _activatedEquipments,
        .ActivatedTimerBonus = _activatedTimerBonus,
        .PlayTime = _playTime,
    };
}

void Statistic::AddTap() {
    Increment(_taps);
}

void Statistic::FollowTaps(engine::EventView<> taps) {
    // The subscription has a member of its own, so the clearing in PostInitialize does not end it.
    _tapSubscription = taps.Subscribe([this] { AddTap(); });
}

void Statistic::OnMaxMinedPerSecond(const BigValue& amount) {
    // Only a strictly larger amount replaces the record: with 50 held, 40 and 50 change nothing
    // and 60 is stored.
    if (amount > _maxMinedPerSecond) {
        _maxMinedPerSecond = amount;
    }
}

void Statistic::OnMaxMinedPerTap(const BigValue& amount) {
    if (amount > _maxMinedPerTap) {
        _maxMinedPerTap = amount;
    }
}

void Statistic::OnCatchGolds() {
    Increment(_catchGolds);
}

void Statistic::OnCompleteQuest() {
    Increment(_completedQuests);
}

void Statistic::OnActivateBoost() {
    Increment(_activatedBoosts);
}

void Statistic::OnActivateEquipment() {
    Increment(_activatedEquipments);
}

void Statistic::OnActivateTimerBonus() {
    Increment(_activatedTimerBonus);
}

void Statistic::Increment(SafeLong& counter) {
    // Testing before adding avoids signed overflow, which is undefined: 41 becomes 42, but
    // 9223372036854775807 stays as it is.
    if (counter.Value() < std::numeric_limits<std::int64_t>::max()) {
        counter = counter.Value() + 1;
    }
}

void Statistic::OnMinedGold(const BigValue& amount) {
    _totalMinedGold += amount;
}

void Statistic::OnPlayTime() {
    Increment(_playTime);
}

const BigValue& Statistic::BigNumber(EnumStatistics statistic) const {
    switch (statistic) {
        case EnumStatistics::MaxMinedPerSecond:
            return _maxMinedPerSecond;
        case EnumStatistics::MaxMinedPerTap:
            return _maxMinedPerTap;
        default:
            // The caller must pass one of the three big-number statistics. Where NDEBUG removes
            // the assert, any other one gets the total mined gold.
            assert(statistic == EnumStatistics::TotalMinedGold && "not a big-number statistic");
            return _totalMinedGold;
    }
}

std::int64_t Statistic::Counter(EnumStatistics statistic) const {
    switch (statistic) {
        case EnumStatistics::Taps:
            return _taps;
        case EnumStatistics::CatchGolds:
            return _catchGolds;
        case EnumStatistics::CompletedQuests:
            return _completedQuests;
        case EnumStatistics::ActivatedBoosts:
            return _activatedBoosts;
        case EnumStatistics::ActivatedEquipments:
            return _activatedEquipments;
        case EnumStatistics::ActivatedTimerBonus:
            return _activatedTimerBonus;
        case EnumStatistics::PlayTime:
            return _playTime;
        default:
            // Big-number statistics do not belong here; without the assert they read as 0.
            assert(false && "not a counter statistic");
            return 0;
    }
}

}  // namespace deepvein

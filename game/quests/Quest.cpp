/*
 * Runs the single current quest from generation through progress to reward. Initialize restores
 * saved fields, and PostInitialize then connects the progress sources and draws a quest if none
 * was restored, so they must run in that order. Source events go through UpdateQuest, which counts
 * those matching the current kind and raises QuestUpdateEvent. ClaimReward pays out and calls
 * GenerateNewQuest, which starts the cycle again.
 */
#include "game/quests/Quest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "framework/random/Randomize.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/core/MinersRoster.h"
#include "game/core/PickaxeOffer.h"
#include "game/core/ProgrammerError.h"

namespace deepvein {
namespace {

constexpr std::int32_t kFirstCondition = static_cast<std::int32_t>(EnumQuestCondition::MineGold);
constexpr std::int32_t kLastCondition = static_cast<std::int32_t>(EnumQuestCondition::CatchGolds);
// Has to match the number of EnumQuestReward values: it bounds both the check on a saved reward
// and the random draw.
constexpr std::int32_t kRewardKinds = 3;

// Rounds a positive amount to the nearest integer, halves up: 2.5 becomes 3 and 0.4 becomes 0. The
// negated test also sends NaN to 0, and amounts beyond the int32 range stop at its maximum, since
// casting them would be undefined.
std::int32_t ToWhole(const BigValue& value) {
    const double plain = value.ToDouble();
    if (!(plain > 0.0)) {
        return 0;
    }
    return plain >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(plain + 0.5);
}

}  // namespace

Quest::Quest(QuestCatalogue catalogue, std::shared_ptr<const engine::AudioClip> refusal)
    : _catalogue(std::move(catalogue)), _refusal(std::move(refusal)) {}

void Quest::Initialize(const protocol::CurrentQuestSync& saved) {
    _condition = EnumQuestCondition::None;
    // Leaving the condition at None is the signal PostInitialize uses to generate a quest.
    if (saved.Condition < kFirstCondition || saved.Condition > kLastCondition) {
        return;  // a new player, or a kind this game does not know: a fresh quest follows
    }
    _condition = static_cast<EnumQuestCondition>(saved.Condition);
    _done = BigValue(saved.Done);
    _needDone = BigValue(saved.NeedDone);
    _rewardCount = BigValue(saved.RewardCount);
    _conditionMinerId = saved.ConditionMinerId;
    // An unknown reward kind falls back to gold, because RewardData needs a kind that the
    // catalogue lists. The rest of the quest is kept.
    _reward = saved.Reward >= 0 && saved.Reward < kRewardKinds
                  ? static_cast<EnumQuestReward>(saved.Reward)
                  : EnumQuestReward::Golds;
    _rewardMinerId = saved.RewardMinerId;
}

void Quest::PostInitialize(Gold& gold, Gem& gem, IMinersRoster& miners, IPickaxeProgress& pickaxe,
                           QuestSources sources) {
    _gold = &gold;
    _gem = &gem;
    _miners = &miners;
    _pickaxe = &pickaxe;
    _safe = sources.safe;
    // Dropping the old subscriptions first keeps a repeated call from counting each event twice.
    _subscriptions.clear();

    _subscriptions.push_back(gold.QuestEvent().Subscribe(
        [this](const BigValue& amount) { UpdateQuest(EnumQuestCondition::MineGold, amount); }));
    _subscriptions.push_back(pickaxe.QuestEvent().Subscribe(
        [this] { UpdateQuest(EnumQuestCondition::BuyPickaxe, BigValue(1)); }));
    // Each miner gets its own handler that remembers its index, since the event itself carries
    // just a level.
    for (std::size_t miner = 0; miner < miners.MinerCount(); ++miner) {
        _subscriptions.push_back(miners.FollowMinerLevels(
            miner, [this, miner](std::int32_t level) { OnBuyMiner(miner, level); }));
    }
    for (auto& equipment : sources.equipment) {
        _subscriptions.push_back(equipment.Subscribe([this] { OnActivateEquipment(); }));
    }
    for (auto& boost : sources.boosts) {
        _subscriptions.push_back(boost.Subscribe([this] { OnActivateBoost(); }));
    }
    _subscriptions.push_back(gold.CatchEvent().Subscribe(
        [this] { UpdateQuest(EnumQuestCondition::CatchGolds, BigValue(1)); }));
    // The displayed reward includes the safe's factor, so a switch has to refresh the panel even
    // though progress is unchanged.
    if (_safe != nullptr) {
        _subscriptions.push_back(
            _safe->SwitchEvent().Subscribe([this] { _questUpdateEvent.Raise(false); }));
    }

    // A saved miner index past the catalogue (a shorter list than when it was saved) points
    // at the last miner rather than at nothing.
    const auto last = static_cast<std::int32_t>(miners.MinerCount()) - 1;
    // The inner max covers an empty roster: last is then -1, and std::clamp requires a low bound
    // no greater than the high one. With 5 miners a saved 9 becomes 4.
    _conditionMinerId = std::clamp<std::int32_t>(_conditionMinerId, 0, std::max(last, 0));
    _rewardMinerId = std::clamp<std::int32_t>(_rewardMinerId, 0, std::max(last, 0));

    // Comes last because generation reads the miners and the pickaxe stored above.
    if (_condition == EnumQuestCondition::None) {
        GenerateNewQuest(EnumQuestCondition::MineGold);
    }
}

// The handlers capture this, so they must be gone before the component is.
void Quest::OnDestroy() {
    _subscriptions.clear();
    _tapSubscription = engine::Subscription();
}

// Kept apart from _subscriptions, so the clear in PostInitialize does not drop the taps.
void Quest::FollowTaps(engine::EventView<> taps) {
    _tapSubscription = taps.Subscribe([this] { AddTap(); });
}

protocol::CurrentQuestSync Quest::Sync() const {
    protocol::CurrentQuestSync sync;
    sync.Condition = static_cast<std::int32_t>(_condition);
    // Without a quest the remaining fields keep their defaults; Initialize ignores them for this
    // condition anyway.
    if (_condition == EnumQuestCondition::None) {
        return sync;
    }
    sync.Done = _done.ToStruct();
    sync.NeedDone = _needDone.ToStruct();
    sync.ConditionMinerId = _conditionMinerId;
    sync.Reward = static_cast<std::int32_t>(_reward);
    sync.RewardCount = _rewardCount.ToStruct();
    sync.RewardMinerId = _rewardMinerId;
    return sync;
}

void Quest::AddTap() {
    UpdateQuest(EnumQuestCondition::Taps, BigValue(1));
}

// Progress is not capped at the target, as HasKey tests with >=. Gold adds up as it comes,
// fractions included, while the other kinds are rounded to whole counts.
void Quest::UpdateQuest(EnumQuestCondition condition, const BigValue& amount) {
    if (_condition != condition) {
        return;
    }
    if (condition == EnumQuestCondition::MineGold) {
        _done += amount;
    } else {
        // Counts stay whole: the big number's normalised sum drifts by an ulp per addition, and
        // a tap quest must end on its last tap, not one later.
        _done = BigValue(std::round(_done.ToDouble() + amount.ToDouble()));
    }
    _questUpdateEvent.Raise(false);
}

void Quest::OnBuyMiner(std::size_t miner, std::int32_t level) {
    if (_condition != EnumQuestCondition::BuyMiner || _miners == nullptr) {
        return;
    }
    // A negative id cast straight to size_t would turn into a huge index, hence the max first.
    const auto index = static_cast<std::size_t>(std::max<std::int32_t>(_conditionMinerId, 0));
    if (index < _miners->MinerCount() && index == miner) {
        UpdateQuest(EnumQuestCondition::BuyMiner, BigValue(level));
    }
}

void Quest::OnActivateEquipment() {
    UpdateQuest(EnumQuestCondition::ActivateEquipment, BigValue(1));
    // Raised outside UpdateQuest, which returns early for other quest kinds.
    _activateEquipmentEvent.Raise();
}

void Quest::OnActivateBoost() {
    UpdateQuest(EnumQuestCondition::ActivateBoost, BigValue(1));
    _activateBoostEvent.Raise();
}

// Scans down from the last miner, so gaps do not matter: levels 3, 0, 1, 0 give index 2. The loop
// counts i - 1 because an unsigned index could never drop below 0 to end it.
std::int32_t Quest::TopHiredMiner() const {
    if (_miners == nullptr) {
        return 0;
    }
    for (std::size_t i = _miners->MinerCount(); i > 0; --i) {
        if (_miners->MinerLevel(i - 1) >= 1) {
            return static_cast<std::int32_t>(i - 1);
        }
    }
    return 0;
}

// Both ends can be drawn. The range must hold at least two numbers, low then high.
std::int32_t Quest::Draw(const std::vector<std::int32_t>& range) {
    return Randomize::GetRandomRange(range[0], range[1], true);
}

// Draws the kind, then its target, then the reward, and announces the result. A kind passed
// explicitly is used as given, even if it equals the current one.
void Quest::GenerateNewQuest(EnumQuestCondition condition) {
    _done = BigValue(0);
    if (condition == EnumQuestCondition::None) {
        // Collects every kind but the current one, so that one draw suffices. With Taps current,
        // six kinds are listed and the index runs from 0 to 5; with no current quest all seven are
        // listed, which is what the array has room for.
        std::array<EnumQuestCondition, kLastCondition> kinds{};
        std::int32_t count = 0;
        for (std::int32_t value = kFirstCondition; value <= kLastCondition; ++value) {
            if (static_cast<EnumQuestCondition>(value) != _condition) {
                kinds[static_cast<std::size_t>(count++)] = static_cast<EnumQuestCondition>(value);
            }
        }
        condition = kinds[static_cast<std::size_t>(Randomize::GetRandomRange(0, count, false))];
    }
    // Must be set before ConditionData, which looks the entry up by _condition.
    _condition = condition;
    const QuestConditionData& conditionData = ConditionData();
    const BigValue minedPerSecond = _miners != nullptr ? _miners->MinedPerSecond() : BigValue(0);
    const std::int32_t top = TopHiredMiner();

    switch (_condition) {
        // The target follows both tapping and mining. With 5 gold per tap, a draw of 40, 2 gold
        // per second and an AdditionalCondition of 60, it is 5 * 40 + 2 * 60 = 320.
        case EnumQuestCondition::MineGold: {
            const BigValue perTap = _pickaxe != nullptr ? _pickaxe->Profit() : BigValue(1);
            _needDone = perTap * BigValue(Draw(conditionData.CountRange)) +
                        minedPerSecond * BigValue(conditionData.AdditionalCondition);
            break;
        }
        case EnumQuestCondition::Taps:
        case EnumQuestCondition::CatchGolds:
            _needDone = BigValue(Draw(conditionData.CountRange));
            break;
        case EnumQuestCondition::BuyMiner:
            _needDone = BigValue(Draw(conditionData.CountRange));
            // Picks a miner at or just below the top hired one. With top 5 and an
            // AdditionalCondition of 2 it is 3, 4 or 5; the max stops the range at miner 0.
            _conditionMinerId = Randomize::GetRandomRange(
                std::max(top - conditionData.AdditionalCondition, 0), top, true);
            break;
        case EnumQuestCondition::BuyPickaxe:
        case EnumQuestCondition::ActivateEquipment:
        case EnumQuestCondition::ActivateBoost:
        case EnumQuestCondition::None:
            // These kinds have a fixed target: AdditionalCondition is the count itself, with no
            // draw.
            _needDone = BigValue(conditionData.AdditionalCondition);
            break;
    }

    // Also set before its lookup, since RewardData searches by _reward.
    _reward = static_cast<EnumQuestReward>(Randomize::GetRandomRange(0, kRewardKinds, false));
    const QuestRewardData& rewardData = RewardData();
    const std::int32_t r = Draw(rewardData.RewardRange);
    switch (_reward) {
        case EnumQuestReward::Golds:
            // The draw counts as seconds of mining: 30 at 4 gold per second gives 120. With no
            // mining income the plain 30 is granted, as the product would be zero.
            _rewardCount = minedPerSecond.IsZero() ? BigValue(r) : BigValue(r) * minedPerSecond;
            break;
        case EnumQuestReward::Gems:
            _rewardCount = BigValue(r);
            break;
        case EnumQuestReward::Miners: {
            _rewardCount = BigValue(r);
            // With top 4 and an AdditionalCondition of 2, low is 2 and the draw gives 2 or 3. When
            // low equals top the exclusive range would be empty, so the top miner is taken
            // directly.
            const std::int32_t low = std::max(top - rewardData.AdditionalCondition, 0);
            // Below the top whenever a lower miner is in reach; the top itself only when not.
            _rewardMinerId = low == top ? top : Randomize::GetRandomRange(low, top, false);
            break;
        }
    }
    // Raised last, so handlers read a complete quest rather than a mix of old and new fields.
    _questUpdateEvent.Raise(true);
}

std::int32_t Quest::SafeFactor() const {
    return Factor(_safe);
}

// This overload gives the amount to grant: a reward of 10 with a safe factor of 3 and a multiplier
// of 2 is 60.
BigValue Quest::GetCurrentReward(std::int32_t multiplier) const {
    return _rewardCount * BigValue(SafeFactor()) * BigValue(multiplier);
}

BigValue Quest::GetCurrentReward(std::string& bonus) const {
    const std::int32_t factor = SafeFactor();
    // Overwrites whatever the caller's string held, and leaves it empty when there is no safe or
    // it is not running.
    bonus = _safe != nullptr && _safe->IsRunning() ? " (x" + std::to_string(factor) + ")" : "";
    return _rewardCount * BigValue(factor);
}

// Needs PostInitialize to have run, as the wallets and the roster are used without a null check.
// The amount is computed up front, because generating the next quest replaces _rewardCount.
void Quest::ClaimReward(std::int32_t multiplier) {
    const BigValue amount = GetCurrentReward(multiplier);
    switch (_reward) {
        case EnumQuestReward::Golds:
            _gold->AddWrapper(amount, true);
            break;
        case EnumQuestReward::Gems:
            // Gems and miner levels are whole numbers, so the big value is rounded here.
            _gem->AddWrapper(ToWhole(amount), true);
            break;
        case EnumQuestReward::Miners: {
            const auto index = static_cast<std::size_t>(_rewardMinerId.Value());
            if (index < _miners->MinerCount()) {
                _miners->AddMinerLevels(index, ToWhole(amount));
            }
            break;
        }
    }
    // Comes after the grant, so progress reported during the payout still goes to the old quest.
    // StatisticEvent follows, and its handlers already see the new one.
    GenerateNewQuest(EnumQuestCondition::None);
    _statisticEvent.Raise();
}

const QuestConditionData& Quest::ConditionData() const {
    // Matches on the stored number, not the position, so the catalogue may list its conditions in
    // any order.
    const auto entry =
        std::ranges::find(_catalogue.Conditions, static_cast<std::int32_t>(_condition),
                          &QuestConditionData::Condition);
    if (entry == _catalogue.Conditions.end()) {
        ProgrammerError("quests: ConditionData asked with no quest");
    }
    return *entry;
}

const QuestRewardData& Quest::RewardData() const {
    // The returned reference points into _catalogue and lives as long as this quest component.
    const auto entry = std::ranges::find(_catalogue.Rewards, static_cast<std::int32_t>(_reward),
                                         &QuestRewardData::Reward);
    // CheckCatalogue saw every reward kind, and _reward only ever holds one of them.
    return *entry;
}

}  // namespace deepvein

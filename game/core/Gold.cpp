/*
 * Keeps the gold balance and splits its news over several events, so a listener hears just the
 * kind of change it needs. Rewards go through Add like mined gold and then show a popup; payments
 * take their own path through HasKey. Initialize loads the balance silently, and PostInitialize
 * has to run before AddWrapper.
 */
#include "game/core/Gold.h"

#include <cassert>

#include "framework/format/FormateBigNums.h"
#include "framework/interfaces/IReward.h"
#include "game/core/WalletPopups.h"

namespace deepvein {

Gold::Gold(std::string icon, std::shared_ptr<const engine::AudioClip> rewardClip)
    : _icon(std::move(icon)), _rewardClip(std::move(rewardClip)) {}

void Gold::Initialize(const BigDoubleStruct& amount) {
    _amount = BigValue(amount);
}

void Gold::PostInitialize() {
    assert(IWalletPopups::Instance() != nullptr &&
           "the popup layer is built before the game is post-initialized");
    _isPostInitialized = true;
}

void Gold::Add(const BigValue& amount, bool isCatch, bool isTap) {
    _amount += amount;
    // Followers rely on this order: the counter first, then quests, then the statistics.
    _updateEvent.Raise();
    // Carries the gain, not the new balance.
    _questEvent.Raise(amount);
    _statisticEvent.Raise(amount);
    if (isCatch) {
        _catchEvent.Raise();
    }
    if (isTap) {
        _tapEvent.Raise(amount);
    }
}

void Gold::AddWrapper(const BigValue& amount, bool isSound) {
    // With both flags off, a reward counts towards quests and statistics but never as a catch or a
    // tap.
    Add(amount, false, false);
    assert(_isPostInitialized && "AddWrapper before PostInitialize");
    if (IWalletPopups* popups = IWalletPopups::Instance()) {
        popups->Reward(_icon, FormateBigNums::GetFormate(amount), isSound, _rewardClip);
    }
}

void Gold::SubWrapper(IReward& reward, const BigValue& amount) {
    if (!HasKey(amount)) {
        reward.Invalid();
        return;
    }
    // Spending raises the update event alone: after gaining 100 and paying 30, listeners to the
    // statistics have still heard 100 while 70 remain.
    _amount -= amount;
    _updateEvent.Raise();
    // After the payment, so the reward sees what is left.
    reward.Reward(true);
}

}  // namespace deepvein

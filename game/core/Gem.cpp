/*
 * Keeps the gem balance inside the range 0 to the largest 32-bit count by sending every change
 * made in play through Set, then tells listeners. Start-up runs in two steps: Initialize loads the
 * balance, and PostInitialize must follow once the popup layer exists, before either wrapper is
 * used. Both wrappers reach the popups through the shared instance, not a stored pointer.
 */
#include "game/core/Gem.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "framework/format/FormateNums.h"
#include "framework/interfaces/IReward.h"
#include "game/core/WalletPopups.h"

namespace deepvein {

Gem::Gem(std::string icon, std::shared_ptr<const engine::AudioClip> rewardClip)
    : _icon(std::move(icon)), _rewardClip(std::move(rewardClip)) {}

// Stores the loaded amount as given, without Set's limits and without raising the update event.
void Gem::Initialize(std::int32_t amount) {
    _amount = amount;
}

void Gem::PostInitialize() {
    assert(IWalletPopups::Instance() != nullptr &&
           "the popup layer is built before the game is post-initialized");
    _isPostInitialized = true;
}

void Gem::Set(std::int64_t amount) {
    // Summed wide, so a huge grant stops at the largest count instead of wrapping negative.
    _amount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

void Gem::Add(std::int32_t amount) {
    // 2,147,483,600 plus 100 ends at 2,147,483,647; 5 plus -8 ends at 0.
    Set(std::int64_t{_amount.Value()} + amount);
    _updateEvent.Raise();
}

void Gem::AddWrapper(std::int32_t amount, bool isSound) {
    Add(amount);
    assert(_isPostInitialized && "AddWrapper before PostInitialize");
    if (IWalletPopups* popups = IWalletPopups::Instance()) {
        popups->Reward(_icon, FormateNums::GetFormate(amount), isSound, _rewardClip);
    }
}

void Gem::SubWrapper(IReward& reward, std::int32_t amount) {
    // A price equal to the balance is paid and leaves 0.
    if (_amount.Value() < amount) {
        reward.Invalid();
        assert(_isPostInitialized && "SubWrapper before PostInitialize");
        if (IWalletPopups* popups = IWalletPopups::Instance()) {
            popups->GemShop(false);
        }
        return;
    }
    Set(std::int64_t{_amount.Value()} - amount);
    _updateEvent.Raise();
    // After the payment, so the reward sees what is left.
    reward.Reward(true);
}

}  // namespace deepvein

#pragma once

#include <string_view>

#include "framework/sound/synth/SoundLibrary.h"

namespace deepvein {

// The names of the game's own clips, for SoundLibrary::Get.
struct GameClip {
    static constexpr std::string_view kTap = "Tap";                    // pick on rock
    static constexpr std::string_view kCoin = "Coin";                  // falling gold caught
    static constexpr std::string_view kPurchase = "Purchase";          // a payment went through
    static constexpr std::string_view kPurchaseFail = "PurchaseFail";  // not enough to pay
    static constexpr std::string_view kReward = "Reward";              // the reward popup
    static constexpr std::string_view kClick = "Click";                // buttons
    static constexpr std::string_view kClose = "Close";                // closing a popup or panel
    static constexpr std::string_view kMusic = "Music";  // the looping background tune

    static constexpr std::string_view kAll[] = {kTap,    kCoin,  kPurchase, kPurchaseFail,
                                                kReward, kClick, kClose,    kMusic};
};

// Every clip of the game, synthesized on first use: the game ships no recorded audio.
SoundLibrary CreateGameSounds();

}  // namespace deepvein

/*
 * Pairs the clip names of GameClip with the functions that render them and returns the filled
 * library. It passes function addresses rather than finished bytes, which lets the rendering wait
 * until a clip is first asked for.
 */
#include "game/audio/GameSounds.h"

#include <string>

#include "game/audio/EffectSounds.h"
#include "game/audio/MineTune.h"

namespace deepvein {

SoundLibrary CreateGameSounds() {
    SoundLibrary library;
    library.Add(std::string(GameClip::kTap), &EffectSounds::Tap);
    library.Add(std::string(GameClip::kCoin), &EffectSounds::Coin);
    library.Add(std::string(GameClip::kPurchase), &EffectSounds::Purchase);
    library.Add(std::string(GameClip::kPurchaseFail), &EffectSounds::PurchaseFail);
    library.Add(std::string(GameClip::kReward), &EffectSounds::Reward);
    library.Add(std::string(GameClip::kClick), &EffectSounds::Click);
    library.Add(std::string(GameClip::kClose), &EffectSounds::Close);
    library.Add(std::string(GameClip::kMusic), &MineTune::Render);
    return library;
}

}  // namespace deepvein

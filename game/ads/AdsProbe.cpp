/*
 * Counts the outcomes reported to it, keeping only the latest sound flag.
 */
#include "game/ads/AdsProbe.h"

namespace deepvein {

void AdsProbe::Reward(bool isSound) {
    ++_rewards;
    _lastSound = isSound;
}

void AdsProbe::Invalid() {
    ++_invalids;
}

}  // namespace deepvein

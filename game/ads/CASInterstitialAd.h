#pragma once

#include "game/ads/CASVideoAd.h"

namespace deepvein {

// The interstitial video: it pays whenever the player closes it.
class CASInterstitialAd : public CASVideoAd {
public:
    CASInterstitialAd() : CASVideoAd(engine::AdFormat::Interstitial) {}
};

}  // namespace deepvein

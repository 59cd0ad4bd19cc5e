#pragma once

#include "game/ads/CASVideoAd.h"

namespace deepvein {

// The rewarded video: it pays only when the SDK reports it watched to its end.
class CASRewardedAd : public CASVideoAd {
public:
    CASRewardedAd() : CASVideoAd(engine::AdFormat::Rewarded) {}
};

}  // namespace deepvein

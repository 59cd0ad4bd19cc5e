/*
 * Adds no behaviour of its own: construction goes to Build with this type, and setup goes to Bind
 * unchanged.
 */
#include "game/kit/CASInterstitialAdBtn.h"

#include <utility>

#include "game/core/VideoAd.h"

namespace deepvein {

CASInterstitialAdBtn& CASInterstitialAdBtn::Template(ui::Box place, std::string name) {
    return Build<CASInterstitialAdBtn>(place, std::move(name));
}

void CASInterstitialAdBtn::Initialize(IReward& reward, VideoAd* ad, std::string text) {
    Bind(reward, ad, std::move(text));
}

}  // namespace deepvein

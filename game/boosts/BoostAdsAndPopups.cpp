#include "game/boosts/BoostAdsAndPopups.h"

#include <utility>

#include "game/ads/CASAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASInterstitialAdBtn.h"
#include "game/popups/PopupFactory.h"
#include "game/ui/Box.h"

namespace deepvein {

CASInterstitialAd* BoostAdsAndPopups::InterstitialAd() {
    CASAd* ads = CASAd::Instance();
    return ads != nullptr ? ads->InterstitialAd() : nullptr;
}

bool BoostAdsAndPopups::IsInterstitialLoaded() {
    const CASInterstitialAd* ad = InterstitialAd();
    return ad != nullptr && ad->AdState() == EnumAdState::Loaded;
}

CASInterstitialAdBtn& BoostAdsAndPopups::AdButton(ui::Box place) {
    return CASInterstitialAdBtn::Template(place);
}

void BoostAdsAndPopups::BindAdButton(CASInterstitialAdBtn& button, IReward& reward,
                                     std::string label) {
    button.Initialize(reward, InterstitialAd(), std::move(label));
}

PopupFactory* BoostAdsAndPopups::Popups() {
    return PopupFactory::Instance();
}

void BoostAdsAndPopups::OpenBoostPopup(Boost& common, Boost& legendary) {
    PopupFactory::Instance()->Boost(common, legendary);
}

void BoostAdsAndPopups::OpenOfflineEarnings(PopupFactory& popups) {
    popups.OfflineEarnings();
}

}  // namespace deepvein

/*
 * Forwards the boosts' requests to the ad formats and the popup factory. It keeps no state: the
 * shared instances are looked up again on each call, so a result may change from null to valid as
 * they come into being.
 */
#include "game/boosts/BoostAdsAndPopups.h"

#include <utility>

#include "game/core/AdFormats.h"
#include "game/core/VideoAd.h"
#include "game/kit/Box.h"
#include "game/kit/CASInterstitialAdBtn.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

VideoAd* BoostAdsAndPopups::InterstitialAd() {
    AdFormats* ads = AdFormats::Instance();
    return ads != nullptr ? ads->Interstitial() : nullptr;
}

bool BoostAdsAndPopups::IsInterstitialLoaded() {
    const VideoAd* ad = InterstitialAd();
    // Having no ad counts as not loaded, so callers need no null test of their own.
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
    // Call this only once the popup factory is registered; Popups() tells whether it is.
    PopupFactory::Instance()->Boost(common, legendary);
}

void BoostAdsAndPopups::OpenOfflineEarnings(PopupFactory& popups) {
    popups.OfflineEarnings();
}

}  // namespace deepvein

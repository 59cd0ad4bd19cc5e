#pragma once

#include <string>

namespace deepvein {

class Boost;
class CASInterstitialAd;
class CASInterstitialAdBtn;
class IReward;
class PopupFactory;

namespace ui {
class Box;
}

// Where the boosts meet the ad formats and the popup factory. They reach both through this one
// class, so that moving those behind the core's interfaces changes this file alone.
class BoostAdsAndPopups {
public:
    // The interstitial ad the offer waits for and the boost popup's buttons play; null without
    // ads.
    static CASInterstitialAd* InterstitialAd();
    static bool IsInterstitialLoaded();
    // The boost popup's ad button, filling `place`.
    static CASInterstitialAdBtn& AdButton(ui::Box place);
    // Labels `button` and lets it play the interstitial ad for `reward`.
    static void BindAdButton(CASInterstitialAdBtn& button, IReward& reward, std::string label);

    // The registered popup factory, or null before the main screen exists.
    static PopupFactory* Popups();
    // The boost popup with its two choices.
    static void OpenBoostPopup(Boost& common, Boost& legendary);
    static void OpenOfflineEarnings(PopupFactory& popups);
};

}  // namespace deepvein

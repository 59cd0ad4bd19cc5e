#pragma once

#include <string>

namespace deepvein {

class Boost;
class CASInterstitialAdBtn;
class IReward;
class PopupFactory;
class VideoAd;

namespace ui {
class Box;
}

// Where the boosts meet the ad formats (through the core's AdFormats) and the popup factory.
class BoostAdsAndPopups {
public:
    // The interstitial ad the offer waits for and the boost popup's buttons play; null without
    // ads.
    static VideoAd* InterstitialAd();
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

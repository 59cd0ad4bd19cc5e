#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AdFormats.h"

namespace deepvein::engine {
class IAdManager;
class IAdSdk;
}  // namespace deepvein::engine

namespace deepvein {

class CASBannerAd;
class CASInterstitialAd;
class CASRewardedAd;

// The advertising root: starts the ad SDK once per process and hands its manager to the three
// formats. It outlives scene reloads; a second root (the next scene's) removes itself. It is the
// game's AdFormats.
class CASAd : public engine::Component, public AdFormats {
public:
    struct Formats {
        CASBannerAd* banner = nullptr;
        CASInterstitialAd* interstitial = nullptr;
        CASRewardedAd* rewarded = nullptr;
    };

    CASAd(engine::IAdSdk& sdk, Formats formats, std::string androidGameId,
          std::string iOSGameId = {})
        : _sdk(sdk),
          _formats(formats),
          _androidGameId(std::move(androidGameId)),
          _iOSGameId(std::move(iOSGameId)) {}

    // The registered root, or null when there is none or its node is gone.
    static CASAd* Instance() { return _instance.Get(); }

    // Each may be null.
    CASBannerAd* BannerAd() const { return _formats.banner; }
    CASInterstitialAd* InterstitialAd() const { return _formats.interstitial; }
    CASRewardedAd* RewardedAd() const { return _formats.rewarded; }
    // The started manager; null if the SDK could not start.
    engine::IAdManager* Manager() const { return _ads; }

    VideoAd* Rewarded() override;
    VideoAd* Interstitial() override;
    bool HasBanner() const override { return _formats.banner != nullptr; }
    float BannerRoom() const override;
    engine::EventView<float> BannerRoomEvent() override;

protected:
    void Awake() override;

private:
    void Initialize();

    // The one registered root; a Ref, so a destroyed root reads as unset.
    static inline engine::Ref<CASAd> _instance;

    engine::IAdSdk& _sdk;
    Formats _formats;
    std::string _androidGameId;
    std::string _iOSGameId;  // the other mobile platform's; kept as the editor sets it
    engine::IAdManager* _ads = nullptr;
};

}  // namespace deepvein

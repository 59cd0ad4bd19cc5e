#pragma once

#include <string>

#include "engine/ads/AdFormat.h"
#include "engine/ads/IAdBannerView.h"
#include "engine/events/EventView.h"

namespace deepvein::engine {

// A started ad mediation manager: it loads both video formats by itself (after it starts and
// again after every show or failure) and answers each show with exactly one of "finished"
// (interstitial closed, rewarded completed) or "failed to show". Every notification arrives on
// the main thread.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual EventView<AdFormat> LoadedEvent() = 0;
    virtual EventView<AdFormat, const std::string&> FailedToLoadEvent() = 0;  // error value
    virtual EventView<AdFormat, const std::string&> FailedToShowEvent() = 0;  // message
    virtual EventView<> InterstitialClosedEvent() = 0;
    virtual EventView<> RewardedCompletedEvent() = 0;

    // Shows a video of `format`: one loaded ahead, or a "failed to show" when none is.
    virtual void Show(AdFormat format) = 0;
    // The one banner view of this manager.
    virtual IAdBannerView& GetBanner() = 0;
};

// The platform's entry point to the mediation SDK.
class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    // Starts the SDK under the game's identifier and answers its manager (null if it could not
    // start). Started once per process.
    virtual IAdManager* BuildManager(const std::string& managerId) = 0;
};

}  // namespace deepvein::engine

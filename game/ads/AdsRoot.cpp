/*
 * Assembles the ad node tree in dependency order and hands its ownership to the caller: the
 * overlay exists before the SDK that is given it, and CASAd comes last because it takes the SDK
 * and all three formats.
 */
#include "game/ads/AdsRoot.h"

#include <utility>

#include "engine/ads/SimulatedAdSdk.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASBannerAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"

namespace deepvein {

std::unique_ptr<engine::Node> AdsRoot::Template(engine::AdSettingsSource settings) {
    auto root = std::make_unique<engine::Node>("Ads");
    root->GetTransform().size = engine::kCanvasSize;
    auto& overlay = root->AddComponent<AdOverlay>(AdOverlay::BuildParts(*root));
    // The path must match the node names BuildParts creates, since the button is expected to
    // exist.
    root->Find("Video/Window/Header/CloseBtn")->GetComponent<engine::Button>()->Bind([&overlay] {
        overlay.Close();
    });
    auto& sdk = root->AddComponent<engine::SimulatedAdSdk>(std::move(settings), &overlay);
    CASAd::Formats formats;
    formats.banner = &root->AddComponent<CASBannerAd>();
    formats.interstitial = &root->AddComponent<CASInterstitialAd>();
    formats.rewarded = &root->AddComponent<CASRewardedAd>();
    root->AddComponent<CASAd>(sdk, formats, kGameId);
    return root;
}

}  // namespace deepvein

#pragma once

// Advertising in unit tests. The game's ad root runs the simulated SDK; with the settings of
// GameServices' defaults (what GameSceneFixture uses) videos load as soon as the SDK starts, never
// fail and no banner shows. These calls act on the registered root's SDK at once:
//
//     testing::LoadVideos();                  // both formats report Loaded now
//     button.ClickBtn();                      // the video is on screen
//     testing::CompleteShownVideo();          // watched to its end: reward.Reward(false)
//     testing::FailShownVideo();              // or: failed to show: reward.Invalid()
//     testing::CloseShownVideoEarly();        // or: closed early (rewarded: nothing at all)
//     testing::HoldVideoLoads();              // from now on nothing loads by itself
//
// RecordingReward (tests/game/support/RecordingReward.h) writes down what it was told:
// {"Reward(false)"} after a paid video, {"Invalid"} after a refused or failed one.

#include <gtest/gtest.h>

#include <string>

#include "engine/ads/SimulatedAdSdk.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"
#include "tests/game/support/RecordingReward.h"

namespace deepvein::testing {

// The simulated SDK behind the registered ad root.
inline engine::SimulatedAdSdk& AdSdk() {
    CASAd* root = CASAd::Instance();
    if (root == nullptr) {
        ADD_FAILURE() << "no ad root is registered";
        throw std::runtime_error("no ad root");
    }
    auto* sdk = root->GetNode().GetComponent<engine::SimulatedAdSdk>();
    if (sdk == nullptr) {
        ADD_FAILURE() << "the ad root runs no simulated SDK";
        throw std::runtime_error("no simulated SDK");
    }
    return *sdk;
}

inline CASRewardedAd& RewardedAd() {
    return *CASAd::Instance()->RewardedAd();
}
inline CASInterstitialAd& InterstitialAd() {
    return *CASAd::Instance()->InterstitialAd();
}

// Both video formats have a video ready now (their "loaded" is delivered at once).
inline void LoadVideos() {
    AdSdk().LoadAllNow();
}
// Nothing loads by itself any more (and a video loaded already stays); LoadVideos still loads.
inline void HoldVideoLoads(bool held = true) {
    AdSdk().HoldLoads(held);
}
inline void CompleteShownVideo() {
    AdSdk().CompleteShownVideo();
}
inline void CloseShownVideoEarly() {
    AdSdk().CloseShownVideoEarly();
}
inline void FailShownVideo(const std::string& message = "test failure") {
    AdSdk().FailShownVideo(message);
}

}  // namespace deepvein::testing

// The advertising root: one per process, kept across scene loads.
#include <gtest/gtest.h>

#include "engine/ads/SimulatedAdSdk.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdsRoot.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"
#include "game/core/AdFormats.h"
#include "game/core/GameEngineSettings.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein::testing {
namespace {

// Counted by its full text, level prefix included, so it has to change together with the logged
// message.
constexpr const char* kDuplicate = "[Warning]: Initialize duplicate Ads, destroy this";

// Builds a bare engine instead of using AdRig, so that each test creates the roots itself and
// decides which comes first. The log is declared before the engine, so it is constructed earlier
// and destroyed later, and outlives everything the engine does.
class CASAdTest : public ::testing::Test {
protected:
    // Destroyed nodes and requested reloads take effect at the end of a frame, so the tests run
    // one before looking at the result.
    void Frame() { _engine.Frame(1.0 / 60); }

    engine::testing::CapturedLog _log;
    engine::Engine _engine{GameEngineSettings()};
};

TEST_F(CASAdTest, ASecondRootRemovesItselfAndTheFirstKeepsItsSdk) {
    engine::Scene& scene = _engine.GetScene();
    engine::Node& first = scene.Instantiate([] { return AdsRoot::Template({}); });
    CASAd* registered = CASAd::Instance();
    ASSERT_EQ(registered, first.GetComponent<CASAd>());
    auto& firstSdk = *first.GetComponent<engine::SimulatedAdSdk>();
    engine::IAdManager* manager = registered->Manager();
    ASSERT_NE(manager, nullptr);

    engine::Node& second = scene.Instantiate([] { return AdsRoot::Template({}); });
    // The second root is still there until the frame ends, so its SDK has to be read before
    // Frame() and not after it.
    const auto& secondSdk = *second.GetComponent<engine::SimulatedAdSdk>();
    EXPECT_EQ(_log.Count(kDuplicate), 1u);
    EXPECT_FALSE(secondSdk.Started());
    Frame();

    EXPECT_EQ(scene.Root().ChildCount(), 1u);
    EXPECT_EQ(CASAd::Instance(), registered);
    EXPECT_EQ(registered->Manager(), manager);
    // A count of 1 shows that the duplicate did not start the first SDK again, just as Started()
    // above shows that it left its own alone.
    EXPECT_EQ(firstSdk.StartCount(), 1);
    // Still serving: a video loads and shows through the first root.
    firstSdk.LoadNow(engine::AdFormat::Rewarded);
    EXPECT_EQ(registered->RewardedAd()->AdState(), EnumAdState::Loaded);
}

TEST_F(CASAdTest, TheFirstRootIsTheGamesAdFormatsUntilItsNodeGoes) {
    engine::Scene& scene = _engine.GetScene();
    // Holds only if no root is left registered from an earlier test, so the registration must end
    // with the engine that held it.
    EXPECT_EQ(AdFormats::Instance(), nullptr);
    engine::Node& first = scene.Instantiate([] { return AdsRoot::Template({}); });
    CASAd& root = *first.GetComponent<CASAd>();
    scene.Instantiate([] { return AdsRoot::Template({}); });  // a duplicate takes nothing over
    AdFormats* formats = AdFormats::Instance();
    ASSERT_EQ(formats, static_cast<AdFormats*>(&root));
    EXPECT_EQ(formats->Rewarded(), static_cast<VideoAd*>(root.RewardedAd()));
    EXPECT_EQ(formats->Interstitial(), static_cast<VideoAd*>(root.InterstitialAd()));
    // Compares the two answers with each other instead of expecting a banner, so it holds with or
    // without one.
    EXPECT_EQ(formats->HasBanner(), root.BannerAd() != nullptr);

    first.Destroy();
    Frame();
    EXPECT_EQ(AdFormats::Instance(), nullptr);
}

TEST_F(CASAdTest, TheRootOutlivesASceneReloadWhoseNewRootRemovesItself) {
    engine::Scene& scene = _engine.GetScene();
    // The builder runs again on reload, and that is where the second root comes from: the first
    // run registers a root, the second meets it and logs the one warning expected below.
    scene.Load([](engine::Scene& loaded) {
        loaded.Instantiate([] { return AdsRoot::Template({}); });
        loaded.CreateRoot("Level");
    });
    Frame();
    CASAd* registered = CASAd::Instance();
    ASSERT_NE(registered, nullptr);
    engine::Node* level = scene.Find("Level");

    scene.Reload();
    Frame();  // the reload happens at the end of this frame
    Frame();  // and the new scene's duplicate root goes at the end of the next

    EXPECT_EQ(CASAd::Instance(), registered);
    EXPECT_EQ(_log.Count(kDuplicate), 1u);
    EXPECT_EQ(registered->GetNode().GetComponent<engine::SimulatedAdSdk>()->StartCount(), 1);
    ASSERT_NE(scene.Find("Level"), nullptr);
    EXPECT_NE(scene.Find("Level"), level);  // the rest of the scene was built anew
    // Counts the roots among the scene's top nodes. Two would mean the duplicate stayed, none that
    // the reload took the kept root away with the level.
    std::size_t roots = 0;
    for (const auto& child : scene.Root().Children()) {
        roots += child->GetComponent<CASAd>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(roots, 1u);
}

}  // namespace
}  // namespace deepvein::testing

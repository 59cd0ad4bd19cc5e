// The banner takes its own strip at the bottom; the main screen keeps clear of it.
#include <gtest/gtest.h>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASBannerAd.h"
#include "tests/game/support/AdsTestKit.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein::testing {
namespace {

engine::AdSimulationSettings WithBanner() {
    engine::AdSimulationSettings settings;
    settings.banner = true;
    return settings;
}

class BannerRoomTest : public GameSceneFixture {
protected:
    BannerRoomTest() : GameSceneFixture(std::nullopt, WithBanner()) { Frame(); }

    float Bottom(std::string_view path) {
        const engine::Rect rect = At(path).WorldRect();
        return rect.y + rect.height;
    }
};

TEST_F(BannerRoomTest, TheBottomBarSitsAboveTheBanner) {
    ASSERT_TRUE(Visible("Ads/Banner"));
    // Switched on before the game root existed, it still speaks the game's language.
    EXPECT_EQ(TextAt("Ads/Banner/Text"), "Advertisement · your banner here");
    const engine::Rect banner = At("Ads/Banner").WorldRect();
    EXPECT_FLOAT_EQ(banner.y + banner.height, engine::kCanvasSize.y);
    EXPECT_FLOAT_EQ(Bottom("GameCanvas/BottomBar"), banner.y);
    // Everything of the screen is above the strip, and a press on the bar reaches its buttons.
    EXPECT_LE(Bottom("GameCanvas/BottomBar/ShopBtn"), banner.y);
    EXPECT_EQ(Press("GameCanvas/BottomBar/ShopBtn"), &At("GameCanvas/BottomBar/ShopBtn"));

    CASBannerAd& bannerAd = *CASAd::Instance()->BannerAd();
    bannerAd.HideBanner();
    EXPECT_FALSE(Visible("Ads/Banner"));
    EXPECT_FLOAT_EQ(Bottom("GameCanvas/BottomBar"), engine::kCanvasSize.y);
    bannerAd.ShowBanner();
    EXPECT_FLOAT_EQ(Bottom("GameCanvas/BottomBar"), banner.y);
}

TEST_F(BannerRoomTest, AReloadedSceneKeepsTheRootItsSdkAndTheRoom) {
    CASAd* root = CASAd::Instance();
    GetScene().Reload();  // what a sign-out does
    Frame();
    Frame();
    EXPECT_EQ(CASAd::Instance(), root);
    EXPECT_EQ(AdSdk().StartCount(), 1);
    EXPECT_TRUE(_log.Contains("[Warning]: Initialize duplicate Ads, destroy this"));
    // The new main screen is laid out above the banner, and the new game's videos still load.
    EXPECT_FLOAT_EQ(Bottom("GameCanvas/BottomBar"), At("Ads/Banner").WorldRect().y);
    LoadVideos();
    EXPECT_EQ(RewardedAd().AdState(), EnumAdState::Loaded);
}

class NoBannerTest : public GameSceneFixture {};

TEST_F(NoBannerTest, TheBottomBarKeepsTheWholeCanvas) {
    EXPECT_FALSE(Visible("Ads/Banner"));
    EXPECT_EQ(CASAd::Instance()->BannerAd()->Room(), 0.0f);
    const engine::Rect bar = At("GameCanvas/BottomBar").WorldRect();
    EXPECT_FLOAT_EQ(bar.y + bar.height, engine::kCanvasSize.y);
}

}  // namespace
}  // namespace deepvein::testing

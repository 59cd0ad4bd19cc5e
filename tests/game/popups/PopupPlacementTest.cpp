// Popup windows sit above the main screen's bottom bar, with or without the banner under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASBannerAd.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

engine::AdSimulationSettings WithBanner() {
    engine::AdSimulationSettings settings;
    settings.banner = true;
    return settings;
}

class PopupPlacementTest : public testing::GameSceneFixture {
protected:
    // The frame run here means a test body first reads positions after a frame with the banner in
    // place.
    PopupPlacementTest() : GameSceneFixture(std::nullopt, WithBanner()) { Frame(); }

    // World y grows downwards and marks a rectangle's top edge, so a window clears the bar when y
    // + height is at most this value.
    float BarTop() { return At("GameCanvas/BottomBar").WorldRect().y; }
    engine::Rect Window(std::size_t i) {
        return At("PopupCanvas").Child(i).Find("Window")->WorldRect();
    }
};

TEST_F(PopupPlacementTest, EveryWindowKeepsClearOfTheBottomBar) {
    ASSERT_TRUE(Visible("Ads/Banner"));
    PopupFactory& popups = *PopupFactory::Instance();
    Equipment& gloves = GetGame().Get<EquipmentFactory>().Gloves();
    const struct {
        const char* name;
        std::function<void()> open;
    } kinds[] = {
        {"equipment", [&] { popups.EquipmentUse(gloves); }},
        {"settings", [&] { popups.Settings(); }},
        {"statistics", [&] { popups.Statistics(); }},
        {"gold shop", [&] { popups.GoldShop(); }},
        {"gem shop", [&] { popups.GemShop(false); }},
        {"skip quest", [&] { popups.SkipQuest(); }},
        {"reward", [&] { popups.Reward("icons/gold.svg", "10", false, nullptr); }},
    };
    engine::Node& layer = At("PopupCanvas");
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        kind.open();
        Frame();
        // Exactly one child means the previous popup is gone, so Window(0) below measures the kind
        // just opened.
        ASSERT_EQ(layer.ChildCount(), 1u);
        const engine::Rect window = Window(0);
        EXPECT_GE(window.y, 0.0f);
        EXPECT_LE(window.y + window.height, BarTop());
        // Destroying the popup and running a frame empties the layer before the next kind opens;
        // otherwise the count above would be 2.
        layer.Child(0).Destroy();
        Frame();
    }
}

TEST_F(PopupPlacementTest, AnOpenWindowFollowsTheBannerComingAndGoing) {
    PopupFactory::Instance()->EquipmentUse(GetGame().Get<EquipmentFactory>().Gloves());
    Frame();
    // Both rectangles are read anew on each call, so the check follows the bar when the banner
    // moves it. With the bar's top at 800, the window's centre must lie within half a unit of 400.
    const auto centredAboveTheBar = [this] {
        const engine::Rect window = Window(0);
        EXPECT_NEAR(window.Center().y, BarTop() / 2, 0.5f);
    };
    centredAboveTheBar();
    CASBannerAd& banner = *CASAd::Instance()->BannerAd();
    banner.HideBanner();
    Frame();
    centredAboveTheBar();
    // The centre check alone would accept a window too tall for the space, with its top above the
    // screen.
    EXPECT_GT(Window(0).y, 0.0f);
    banner.ShowBanner();
    Frame();
    centredAboveTheBar();
}

}  // namespace
}  // namespace deepvein

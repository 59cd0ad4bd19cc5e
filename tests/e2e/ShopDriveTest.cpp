// Drives the real program through the shop: gems bought with a video, gold bought with gems.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

// Buys from the shop panel of an offline game and checks the balances, the popups and the drawn
// text. Each test first taps through the tutorial until the buttons it needs are shown. It then
// clicks nodes by path and advances the clock a little, so that the screen has caught up before it
// is read. A grant or a purchase brings up a reward popup, which CloseTopReward dismisses before
// the test goes on to the buttons underneath.
constexpr const char* kList = "GameCanvas/Ui/Panel/ShopPanel/Content/Viewport/List/";

class ShopDriveTest : public ::testing::Test {
protected:
    // The state is requested anew on each call, so Gems gives the balance at that moment and not
    // one remembered from before a purchase.
    Json Resources() { return Ok(game, {{"cmd", "state"}})["state"]["Resources"]; }
    int Gems() { return Resources()["Gem"].get<int>(); }
    void CloseTopReward() {
        Ok(game, {{"cmd", "click"}, {"path", "PopupCanvas/PopupReward/Window/OkBtn"}});
        Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(ShopDriveTest, GoldIsBoughtWithGemsInTheShopPanel) {
    PassTutorial(game, kTapsToShop);
    // The tutorial's taps have already mined gold, so the purchase is measured as a difference
    // from this balance.
    const double tapped = Gold(game);
    // Ten gems are exactly the price of the small pack: the first purchase leaves 0, and the
    // second press of the same button cannot be paid.
    Ok(game, {{"cmd", "grant"}, {"gems", 10}});
    CloseTopReward();
    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    const std::string pack = std::string(kList) + "GoldPackSmall";
    EXPECT_EQ(Text(game, pack + "/GemBtn/Cost"), "10");
    EXPECT_EQ(Text(game, pack + "/Reward"), "3.60K");  // no income yet: the bare 3,600
    const Json press = Ok(game, {{"cmd", "click"}, {"path", pack + "/GemBtn"}});
    EXPECT_EQ(press["outcome"], "clicked");
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Gems(), 0);
    EXPECT_DOUBLE_EQ(Gold(game) - tapped, 3600.0);
    EXPECT_EQ(Text(game, "PopupCanvas/PopupReward/Window/Description"), "3.60K");
    CloseTopReward();

    // Without the gems the gem shop opens, without its switch to the gold shop.
    Ok(game, {{"cmd", "click"}, {"path", pack + "/GemBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    const Json gemShop = Ok(game, {{"cmd", "node"}, {"path", "PopupCanvas/PopupGemShop"}});
    EXPECT_EQ(gemShop["node"]["visible"], true);
    const Json switchBtn =
        Ok(game, {{"cmd", "node"}, {"path", "PopupCanvas/PopupGemShop/Window/GoldShopBtn"}});
    EXPECT_EQ(switchBtn["node"]["visible"], false);
    // Still one pack's worth: the press that could not be paid added no gold.
    EXPECT_DOUBLE_EQ(Gold(game) - tapped, 3600.0);
    Quit(game);
}

TEST_F(ShopDriveTest, GemsAreBoughtWithAVideoInTheShopPanel) {
    PassTutorial(game, kTapsToGemBar);  // meanwhile the simulated network loads a video
    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    const std::string button = std::string(kList) + "GemPackVideo/AdBtn";
    EXPECT_EQ(Text(game, button + "/Label"), "Free");
    EXPECT_EQ(Ok(game, {{"cmd", "click"}, {"path", button}})["outcome"], "clicked");
    Ok(game, {{"cmd", "advance"}, {"seconds", 6.0}});  // watched to its end
    EXPECT_EQ(Gems(), 0);                              // paid when the video is closed
    Ok(game, {{"cmd", "click"}, {"path", "Ads/Video/Window/Header/CloseBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Text(game, "GameCanvas/Ui/GemBar/Amount"), "5");
    EXPECT_EQ(Text(game, "PopupCanvas/PopupReward/Window/Description"), "5");
    Quit(game);
}

// The counter that opens the gem shop writes large amounts whole, as the gold one does.
TEST_F(ShopDriveTest, TheGemCounterShowsLargeAmountsWhole) {
    PassTutorial(game, kTapsToGemBar);
    struct Step {
        int add;
        const char* shown;
    };
    // The grants add up: 90,000 shows as 90.00K, and 810,000 more makes 900,000, shown as 900.00K.
    for (const Step& step : {Step{90000, "90.00K"}, Step{810000, "900.00K"}}) {
        Ok(game, {{"cmd", "grant"}, {"gems", step.add}});
        CloseTopReward();
        const Json drawn = Ok(game, {{"cmd", "drawlist"}, {"path", "GameCanvas/Ui/GemBar/Amount"}});
        // ASSERT ends the test on a mismatch, so element 0 is read only when there is exactly one
        // draw command.
        ASSERT_EQ(drawn["commands"].size(), 1u) << drawn;
        EXPECT_EQ(drawn["commands"][0]["text"], step.shown);
        EXPECT_EQ(drawn["commands"][0]["cut"], false) << drawn;
        EXPECT_EQ(drawn["commands"][0]["overflows"], false) << drawn;
    }
    // This request names no node, unlike the drawlist one, and an empty array is the only answer
    // accepted.
    EXPECT_EQ(Ok(game, {{"cmd", "overflows"}})["overflows"], Json::array());
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e

// Drives the real program through the shop: gems bought with a video, gold bought with gems.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/support/DriverProcess.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kList = "GameCanvas/Ui/Panel/ShopPanel/Content/Viewport/List/";

class ShopDriveTest : public ::testing::Test {
protected:
    Json Ok(const Json& command) {
        const Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }
    Json Resources() { return Ok({{"cmd", "state"}})["state"]["Resources"]; }
    double Gold() {
        const Json gold = Resources()["Gold"];
        return gold["Mantissa"].get<double>() * std::pow(10.0, gold["Exponent"].get<double>());
    }
    int Gems() { return Resources()["Gem"].get<int>(); }
    std::string Text(const std::string& path) {
        return Ok({{"cmd", "node"}, {"path", path}})["node"]["text"].get<std::string>();
    }
    void CloseTopReward() {
        Ok({{"cmd", "click"}, {"path", "PopupCanvas/PopupReward/Window/OkBtn"}});
        Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(ShopDriveTest, GoldIsBoughtWithGemsInTheShopPanel) {
    PassTutorial(game, kTapsToShop);
    const double tapped = Gold();
    Ok({{"cmd", "grant"}, {"gems", 10}});
    CloseTopReward();
    Ok({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    const std::string pack = std::string(kList) + "GoldPackSmall";
    EXPECT_EQ(Text(pack + "/GemBtn/Cost"), "10");
    EXPECT_EQ(Text(pack + "/Reward"), "3.60K");  // no income yet: the bare 3,600
    const Json press = Ok({{"cmd", "click"}, {"path", pack + "/GemBtn"}});
    EXPECT_EQ(press["outcome"], "clicked");
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Gems(), 0);
    EXPECT_DOUBLE_EQ(Gold() - tapped, 3600.0);
    EXPECT_EQ(Text("PopupCanvas/PopupReward/Window/Description"), "3.60K");
    CloseTopReward();

    // Without the gems the gem shop opens, without its switch to the gold shop.
    Ok({{"cmd", "click"}, {"path", pack + "/GemBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    const Json gemShop = Ok({{"cmd", "node"}, {"path", "PopupCanvas/PopupGemShop"}});
    EXPECT_EQ(gemShop["node"]["visible"], true);
    const Json switchBtn =
        Ok({{"cmd", "node"}, {"path", "PopupCanvas/PopupGemShop/Window/GoldShopBtn"}});
    EXPECT_EQ(switchBtn["node"]["visible"], false);
    EXPECT_DOUBLE_EQ(Gold() - tapped, 3600.0);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(ShopDriveTest, GemsAreBoughtWithAVideoInTheShopPanel) {
    PassTutorial(game, kTapsToGemBar);  // meanwhile the simulated network loads a video
    Ok({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    const std::string button = std::string(kList) + "GemPackVideo/AdBtn";
    EXPECT_EQ(Text(button + "/Label"), "Free");
    EXPECT_EQ(Ok({{"cmd", "click"}, {"path", button}})["outcome"], "clicked");
    Ok({{"cmd", "advance"}, {"seconds", 6.0}});  // watched to its end
    EXPECT_EQ(Gems(), 0);                        // paid when the video is closed
    Ok({{"cmd", "click"}, {"path", "Ads/Video/Window/Header/CloseBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Text("GameCanvas/Ui/GemBar/Amount"), "5");
    EXPECT_EQ(Text("PopupCanvas/PopupReward/Window/Description"), "5");
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace deepvein::e2e

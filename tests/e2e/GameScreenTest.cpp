// Drives the real `deepvein --headless --drive` program through the main screen and its popups.
#include <gtest/gtest.h>

#include <string>

#include "framework/values/Const.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

class GameScreenTest : public ::testing::Test {
protected:
    Json Click(const std::string& path) {
        const Json answer = game.Send({{"cmd", "click"}, {"path", path}});
        EXPECT_EQ(answer["ok"], true) << answer;
        return answer;
    }
    bool Visible(const std::string& path) {
        const Json answer = game.Send({{"cmd", "node"}, {"path", path}});
        return answer["ok"] == true && answer["node"]["visible"] == true;
    }
    void Advance() { game.Send({{"cmd", "advance"}, {"seconds", 0.1}}); }
    // A new player's bottom bar shows its buttons as the taps grow: the shop's comes last, on
    // the 80th (assets/data/tutorial.json).
    void PassTutorialToTheShop() {
        EXPECT_FALSE(Visible("GameCanvas/BottomBar/MinersBtn"));
        for (int i = 0; i < 80; ++i) {
            Click("GameCanvas/Ore");
        }
        Advance();
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(GameScreenTest, TheRunningGameTicksEveryConstTick) {
    const Json answer = game.Send({{"cmd", "advance"}, {"seconds", 0.1}});
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["fixedStep"].get<double>(), static_cast<double>(Const::TICK));
}

TEST_F(GameScreenTest, EachPanelOpensFromItsButtonAndClosesAgain) {
    const char* panels[][2] = {{"MinersBtn", "MinersPanel"},
                               {"ToolsBtn", "ToolsPanel"},
                               {"QuestBtn", "QuestPanel"},
                               {"ShopBtn", "ShopPanel"}};
    PassTutorialToTheShop();
    for (const auto& [button, panel] : panels) {
        const std::string path = std::string("GameCanvas/Ui/Panel/") + panel;
        EXPECT_FALSE(Visible(path)) << panel;
        Click(std::string("GameCanvas/BottomBar/") + button);
        Advance();
        EXPECT_TRUE(Visible(path)) << panel;
        Click(path + "/Header/CloseBtn");
        Advance();
        EXPECT_FALSE(Visible(path)) << panel;
    }
    // Its own button closes an open panel too.
    Click("GameCanvas/BottomBar/MinersBtn");
    Click("GameCanvas/BottomBar/MinersBtn");
    EXPECT_FALSE(Visible("GameCanvas/Ui/Panel/MinersPanel"));
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(GameScreenTest, TheSettingsPopupOpensTogglesAndCloses) {
    PassTutorialToTheShop();
    Click("GameCanvas/Ui/SettingsBtn");
    Advance();
    ASSERT_TRUE(Visible("PopupCanvas/PopupSettings"));
    const Json version =
        game.Send({{"cmd", "node"}, {"path", "PopupCanvas/PopupSettings/Window/Version"}});
    EXPECT_EQ(version["node"]["text"].get<std::string>().rfind("Version ", 0), 0u) << version;

    // While the popup is open the main screen below does not take presses.
    const Json covered = game.Send({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    EXPECT_EQ(covered["ok"], false);

    Click("PopupCanvas/PopupSettings/Window/Header/CloseBtn");
    Advance();
    EXPECT_FALSE(Visible("PopupCanvas/PopupSettings"));
    Click("GameCanvas/BottomBar/ShopBtn");
    EXPECT_TRUE(Visible("GameCanvas/Ui/Panel/ShopPanel"));
}

}  // namespace
}  // namespace deepvein::e2e

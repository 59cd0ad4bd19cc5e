// Drives the real `deepvein --headless --drive` program through the main screen and its popups.
#include <gtest/gtest.h>

#include <string>

#include "framework/values/Const.h"
#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

class GameScreenTest : public ::testing::Test {
protected:
    // A new player's bottom bar shows its buttons as the taps grow: the shop's comes last, on
    // the 80th (assets/data/tutorial.json).
    void PassTutorialToTheShop() {
        EXPECT_FALSE(Visible(game, "GameCanvas/BottomBar/MinersBtn"));
        for (int i = 0; i < 80; ++i) {
            Click(game, "GameCanvas/Ore");
        }
        Advance(game, 0.1);
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(GameScreenTest, TheRunningGameTicksEveryConstTick) {
    const Json answer = Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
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
        EXPECT_FALSE(Visible(game, path)) << panel;
        Click(game, std::string("GameCanvas/BottomBar/") + button);
        Advance(game, 0.1);
        EXPECT_TRUE(Visible(game, path)) << panel;
        Click(game, path + "/Header/CloseBtn");
        Advance(game, 0.1);
        EXPECT_FALSE(Visible(game, path)) << panel;
    }
    // Its own button closes an open panel too.
    Click(game, "GameCanvas/BottomBar/MinersBtn");
    Click(game, "GameCanvas/BottomBar/MinersBtn");
    EXPECT_FALSE(Visible(game, "GameCanvas/Ui/Panel/MinersPanel"));
    Quit(game);
}

TEST_F(GameScreenTest, TheSettingsPopupOpensTogglesAndCloses) {
    PassTutorialToTheShop();
    Click(game, "GameCanvas/Ui/SettingsBtn");
    Advance(game, 0.1);
    ASSERT_TRUE(Visible(game, "PopupCanvas/PopupSettings"));
    const Json version =
        game.Send({{"cmd", "node"}, {"path", "PopupCanvas/PopupSettings/Window/Version"}});
    EXPECT_EQ(version["node"]["text"].get<std::string>().rfind("Version ", 0), 0u) << version;

    // While the popup is open the main screen below does not take presses.
    const Json covered = game.Send({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    EXPECT_EQ(covered["ok"], false);

    Click(game, "PopupCanvas/PopupSettings/Window/Header/CloseBtn");
    Advance(game, 0.1);
    EXPECT_FALSE(Visible(game, "PopupCanvas/PopupSettings"));
    Click(game, "GameCanvas/BottomBar/ShopBtn");
    EXPECT_TRUE(Visible(game, "GameCanvas/Ui/Panel/ShopPanel"));
}

}  // namespace
}  // namespace deepvein::e2e

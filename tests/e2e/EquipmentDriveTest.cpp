// Drives the real program through switching on a piece of equipment with a rewarded video.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kGloves =
    "GameCanvas/Ui/Panel/ToolsPanel/Content/Viewport/List/GlovesItem/UseBtn";
constexpr const char* kPopup = "PopupCanvas/PopupEquipmentUse/Window/";

// Videos that load within a second, play for two and never fail, whatever the environment says.
std::string AdSettingsFile() {
    const std::string path = ::testing::TempDir() + "equipment-drive-ads.json";
    std::ofstream(path) << R"({"loadDelaySeconds":0.5,"videoSeconds":2,"loadFailureRate":0,)"
                        << R"("showFailureRate":0,"banner":false})";
    return path;
}

class EquipmentDriveTest : public ::testing::Test {
protected:
    Json Gloves() { return Ok(game, {{"cmd", "equipment"}})["equipment"]["Gloves"]; }
    double Tap() {
        const double before = Gold(game);
        EXPECT_EQ(Click(game, "GameCanvas/Ore")["outcome"], "tapped");
        return Gold(game) - before;
    }

    DriverProcess game{
        DEEPVEIN_GAME_PROGRAM,
        {"--headless", "--drive", "--offline", "--seed", "1", "--ad-settings", AdSettingsFile()}};
};

TEST_F(EquipmentDriveTest, AWatchedVideoRunsTheGlovesTimerAndMultipliesTheTapGold) {
    PassTutorial(game, kTapsToTools);  // the tools' button, and the first video has loaded
    const double plain = Tap();
    ASSERT_GT(plain, 0.0);
    EXPECT_EQ(Gloves()["running"], false);

    Click(game, "GameCanvas/BottomBar/ToolsBtn");
    Advance(game, 0.2);
    EXPECT_EQ(Text(game, std::string(kGloves) + "/Timer"), "00:00:00");
    Click(game, kGloves);
    Advance(game, 0.2);
    EXPECT_EQ(Text(game, std::string(kPopup) + "Name"), "GLOVES");
    Click(game, std::string(kPopup) + "AdItem/AdBtn");
    Advance(game, 2.5);  // the video plays to its end
    Click(game, "Ads/Video/Window/Header/CloseBtn");
    Advance(game, 0.2);

    const Json gloves = Gloves();
    EXPECT_EQ(gloves["running"], true);
    const std::int64_t granted = gloves["timer"].get<std::int64_t>();
    EXPECT_GT(granted, 1800);  // the advertised half hour and the clock's extra seconds
    EXPECT_EQ(Text(game, "PopupCanvas/PopupReward/Window/Description"), "30 min");
    Click(game, "PopupCanvas/PopupReward/Window/OkBtn");
    Advance(game, 3.0);
    EXPECT_LT(Gloves()["timer"].get<std::int64_t>(), granted);
    const std::string shown = Text(game, std::string(kPopup) + "Timer");
    EXPECT_EQ(shown, Text(game, std::string(kGloves) + "/Timer"));
    EXPECT_EQ(shown.substr(0, 5), "00:30");

    Click(game, std::string(kPopup) + "Header/CloseBtn");
    Advance(game, 0.1);
    Click(game, "GameCanvas/Ui/Panel/ToolsPanel/Header/CloseBtn");
    Advance(game, 0.2);
    // The taps of the tutorial left a larger total, whose last digits the difference carries.
    const double multiplied = plain * gloves["bonus"].get<double>();
    EXPECT_NEAR(Tap(), multiplied, multiplied * 1e-9);
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e

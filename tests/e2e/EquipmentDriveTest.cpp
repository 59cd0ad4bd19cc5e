// Drives the real program through switching on a piece of equipment with a rewarded video.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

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
    Json Ok(const Json& command) {
        const Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }
    Json Click(const std::string& path) { return Ok({{"cmd", "click"}, {"path", path}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    std::string Text(const std::string& path) {
        return Ok({{"cmd", "node"}, {"path", path}})["node"].value("text", "");
    }
    double Gold() {
        const Json gold = Ok({{"cmd", "state"}})["state"]["Resources"]["Gold"];
        return gold["Mantissa"].get<double>() * std::pow(10.0, gold["Exponent"].get<double>());
    }
    Json Gloves() { return Ok({{"cmd", "equipment"}})["equipment"]["Gloves"]; }
    double Tap() {
        const double before = Gold();
        EXPECT_EQ(Click("GameCanvas/Ore")["outcome"], "tapped");
        return Gold() - before;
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

    Click("GameCanvas/BottomBar/ToolsBtn");
    Advance(0.2);
    EXPECT_EQ(Text(std::string(kGloves) + "/Timer"), "00:00:00");
    Click(kGloves);
    Advance(0.2);
    EXPECT_EQ(Text(std::string(kPopup) + "Name"), "GLOVES");
    Click(std::string(kPopup) + "AdItem/AdBtn");
    Advance(2.5);  // the video plays to its end
    Click("Ads/Video/Window/Header/CloseBtn");
    Advance(0.2);

    const Json gloves = Gloves();
    EXPECT_EQ(gloves["running"], true);
    const std::int64_t granted = gloves["timer"].get<std::int64_t>();
    EXPECT_GT(granted, 1800);  // the advertised half hour and the clock's extra seconds
    EXPECT_EQ(Text("PopupCanvas/PopupReward/Window/Description"), "30 min");
    Click("PopupCanvas/PopupReward/Window/OkBtn");
    Advance(3.0);
    EXPECT_LT(Gloves()["timer"].get<std::int64_t>(), granted);
    const std::string shown = Text(std::string(kPopup) + "Timer");
    EXPECT_EQ(shown, Text(std::string(kGloves) + "/Timer"));
    EXPECT_EQ(shown.substr(0, 5), "00:30");

    Click(std::string(kPopup) + "Header/CloseBtn");
    Advance(0.1);
    Click("GameCanvas/Ui/Panel/ToolsPanel/Header/CloseBtn");
    Advance(0.2);
    // The taps of the tutorial left a larger total, whose last digits the difference carries.
    const double multiplied = plain * gloves["bonus"].get<double>();
    EXPECT_NEAR(Tap(), multiplied, multiplied * 1e-9);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace deepvein::e2e

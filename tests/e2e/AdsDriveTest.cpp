// Watches advertisements in the real program as a player would: a rewarded video watched to its
// end pays the one who asked for it, one closed early pays nothing; the video covers the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kClose = "Ads/Video/Window/Header/CloseBtn";
constexpr const char* kCompleted = "[Info]: CAS video completed [Rewarded]";

class AdsDriveTest : public ::testing::Test {
protected:
    Json Ads() { return Ok(game, {{"cmd", "ads"}}); }
    bool LogHas(const Json& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The built-in settings: videos load 3 s after the start and last 5 s; a banner shows.
    void ShowRewarded() {
        Ok(game, {{"cmd", "advance"}, {"seconds", 3.5}});
        ASSERT_EQ(Ads()["rewarded"], "Loaded");
        Ok(game, {{"cmd", "log"}});
        const Json shown = Ok(game, {{"cmd", "ad-show"}, {"format", "rewarded"}});
        EXPECT_EQ(shown["rewarded"], "Loading");
        Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
        const Json video = Ads()["video"];
        ASSERT_EQ(video["showing"], true) << video;
        EXPECT_EQ(video["close"], kClose);
        // Above everything: the game under it takes no press.
        const Json covered =
            game.Send({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
        EXPECT_EQ(covered["ok"], false) << covered;
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(AdsDriveTest, ARewardedVideoWatchedToItsEndPaysOnce) {
    const Json start = Ads();
    EXPECT_EQ(start["banner"]["shown"], true) << start;
    EXPECT_GT(start["banner"]["room"].get<double>(), 0.0);
    ShowRewarded();
    Ok(game, {{"cmd", "advance"}, {"seconds", 5.0}});
    Ok(game, {{"cmd", "click"}, {"path", kClose}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});

    const Json ads = Ads();
    EXPECT_EQ(ads["video"]["showing"], false);
    EXPECT_EQ(ads["probe"]["rewards"], 1);
    EXPECT_EQ(ads["probe"]["invalids"], 0);
    const Json lines = Ok(game, {{"cmd", "log"}})["lines"];
    EXPECT_TRUE(LogHas(lines, "[Info]: CAS show Ad [Rewarded]")) << lines;
    EXPECT_TRUE(LogHas(lines, kCompleted)) << lines;
    Quit(game);
}

TEST_F(AdsDriveTest, ARewardedVideoClosedEarlyPaysNothingAndTheNextOneLoads) {
    PassTutorial(game, kTapsToShop);
    ShowRewarded();
    Ok(game, {{"cmd", "advance"}, {"seconds", 1.0}});
    Ok(game, {{"cmd", "click"}, {"path", kClose}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});

    Json ads = Ads();
    EXPECT_EQ(ads["video"]["showing"], false);
    EXPECT_EQ(ads["probe"]["rewards"], 0);
    EXPECT_EQ(ads["probe"]["invalids"], 0);
    EXPECT_FALSE(LogHas(Ok(game, {{"cmd", "log"}})["lines"], kCompleted));
    EXPECT_EQ(ads["rewarded"], "Loading");
    Ok(game, {{"cmd", "advance"}, {"seconds", 3.5}});
    EXPECT_EQ(Ads()["rewarded"], "Loaded");
    // The game is reachable again.
    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/ShopBtn"}});
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e

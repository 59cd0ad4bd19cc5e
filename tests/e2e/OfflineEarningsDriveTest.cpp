// The real game on its embedded backend: a player hires a miner, quits, and comes back an hour
// later by the server's clock to claim what the miner dug meanwhile.
#include <cmath>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

constexpr const char* kPopup = "PopupCanvas/PopupOfflineEarnings";
constexpr const char* kRows = "GameCanvas/Ui/Panel/MinersPanel/Content/Rows/Viewport/List/";

class OfflineEarningsDriveTest : public OnlineGameTest {
protected:
    OfflineEarningsDriveTest() {
        ::setenv("DEEPVEIN_DEV_EMAIL", "offline@example.com", 1);
        ::setenv("DEEPVEIN_DEV_PASSWORD", "offline password 123", 1);
    }

    // The backend's test setting, written to the embedded store while no game runs.
    int MoveServerClock(int seconds) {
        DriverProcess admin(DEEPVEIN_SERVER_PROGRAM,
                            {"--data-dir=" + (_directory / "data" / "embedded").string(), "admin",
                             "clock-offset", std::to_string(seconds)});
        return admin.Wait();
    }
};

TEST_F(OfflineEarningsDriveTest, AnHourAwayByTheServersClockIsOfferedAndClaimed) {
    double perSecond = 0.0;
    {
        auto game = Launch();
        ASSERT_TRUE(WaitStarted(*game));
        EXPECT_FALSE(Visible(*game, kPopup));  // a new player earned nothing away
        Ok(*game, {{"cmd", "grant"}, {"gold", 1000}});
        Ok(*game, {{"cmd", "click"}, {"path", "PopupCanvas/PopupReward/Window/Header/CloseBtn"}});
        Ok(*game, {{"cmd", "advance"}, {"seconds", 0.1}});
        // The tutorial shows the miners' button on the tenth tap.
        for (int i = 0; i < 10; ++i) {
            Ok(*game, {{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
        }
        Ok(*game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/MinersBtn"}});
        Ok(*game, {{"cmd", "advance"}, {"seconds", 0.1}});
        Ok(*game, {{"cmd", "click"}, {"path", std::string(kRows) + "MinerItem0/BuyBtn"}});
        perSecond = std::stod(Ok(*game, {{"cmd", "miners"}})["minedPerSecond"].get<std::string>());
        ASSERT_GT(perSecond, 0.0);
        ASSERT_EQ(Ok(*game, {{"cmd", "pause"}})["paused"], true);
        ASSERT_TRUE(AdvanceUntil(*game, [&] {
            return game->Send({{"cmd", "state"}})["savesSettled"] == true;
        }));
        Quit(*game);
    }
    // A little over the hour: the driven run's virtual clock moves ahead of the real one while
    // it waits, and its save is stamped with that time.
    ASSERT_EQ(MoveServerClock(3700), 0);

    auto game = Launch();
    ASSERT_TRUE(WaitStarted(*game));
    ASSERT_TRUE(Visible(*game, kPopup));
    const std::string time = Ok(
        *game, {{"cmd", "node"}, {"path", std::string(kPopup) + "/Window/Time"}})["node"]["text"];
    EXPECT_EQ(time.rfind("0d 01h", 0), 0u) << time;
    const double before = Gold(*game);
    Ok(*game, {{"cmd", "click"}, {"path", std::string(kPopup) + "/Window/FreeItem/FreeBtn"}});
    Ok(*game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_FALSE(Visible(*game, kPopup));
    const double claimed = Gold(*game) - before;
    // About an hour, doubled by the diesel generator.
    EXPECT_GE(claimed, 3600 * perSecond * 2);
    EXPECT_LE(claimed, 4000 * perSecond * 2);
    Quit(*game);
}

}  // namespace
}  // namespace deepvein::e2e

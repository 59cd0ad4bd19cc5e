// Drives the real `deepvein --headless --drive --demo` program through the demo scene.
#include <gtest/gtest.h>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

// Sends JSON commands to a running game and compares the labels, sounds and log lines in its
// answers. GoogleTest builds the fixture anew for each test, so each one starts its own process,
// with no taps counted and the bonus still falling.
class DemoDriveTest : public ::testing::Test {
protected:
    DriverProcess game{DEEPVEIN_GAME_PROGRAM, {"--headless", "--drive", "--demo", "--seed", "1"}};
};

TEST_F(DemoDriveTest, ClickingTheButtonCountsAndPlaysTheClick) {
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", "GameCanvas/Counter"}})["node"]["text"],
              "Taps: 0");
    for (int i = 0; i < 3; ++i) {
        Click(game, "GameCanvas/TapButton");
    }
    Advance(game, 0.5);
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", "GameCanvas/Counter"}})["node"]["text"],
              "Taps: 3");
    // Exactly three entries are expected, so a click sound that is dropped or doubled fails here
    // even when the counter is right.
    EXPECT_EQ(game.Send({{"cmd", "sounds"}})["sounds"].size(), 3u);
    Quit(game);
}

TEST_F(DemoDriveTest, TheBonusFallsOntoTheFloorInVirtualTime) {
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", "GameCanvas/Status"}})["node"]["text"],
              "Bonus: falling");
    game.Send({{"cmd", "advance"}, {"seconds", 3}});
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", "GameCanvas/Status"}})["node"]["text"],
              "Bonus: landed");
    // The whole array is compared, so an additional log line fails the test too.
    EXPECT_EQ(game.Send({{"cmd", "log"}})["lines"], Json::array({"[Info]: Bonus landed"}));
}

TEST_F(DemoDriveTest, MistakesAreAnsweredAndTheProgramKeepsGoing) {
    EXPECT_EQ(game.Send({{"cmd", "click"}, {"path", "GameCanvas/Nope"}})["ok"], false);
    EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", "/tmp/deepvein.png"}})["error"],
              "screenshot: window backend only");
    Ok(game, {{"cmd", "tree"}});
    EXPECT_EQ(game.Wait(), 0);  // the end of the input quits
}

}  // namespace
}  // namespace deepvein::e2e

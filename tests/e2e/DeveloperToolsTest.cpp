// The developer's time scale and auto-click, switched on from the command line only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

// Runs the game with and without developer flags and measures their effect through the clock and
// the tap statistic it reports. Offline puts the shared arguments first and a test's own after
// them. GameTime moves the clock and returns its new reading, and Taps reads the count.
std::vector<std::string> Offline(std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--headless", "--drive", "--offline", "--seed", "1"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

std::int64_t Taps(DriverProcess& game) {
    return Ok(game, {{"cmd", "statistics"}})["statistics"]["Taps"].get<std::int64_t>();
}

// Passing 0 seconds asks for no movement, which is how the tests take their start reading.
double GameTime(DriverProcess& game, double seconds) {
    return Ok(game, {{"cmd", "advance"}, {"seconds", seconds}})["time"].get<double>();
}

TEST(DeveloperToolsTest, OffByDefault) {
    DriverProcess game(DEEPVEIN_GAME_PROGRAM, Offline({}));
    const double start = GameTime(game, 0.0);
    EXPECT_NEAR(GameTime(game, 2.0) - start, 2.0, 1e-6);
    EXPECT_EQ(Taps(game), 0);
}

TEST(DeveloperToolsTest, TheFlagsSpeedTheGameAndTapTheOre) {
    DriverProcess game(DEEPVEIN_GAME_PROGRAM,
                       Offline({"--dev-time-scale", "3", "--dev-auto-click", "10"}));
    const double start = GameTime(game, 0.0);
    // Three game seconds a second (the scale is taken on the first tick), five taps a game
    // second.
    EXPECT_NEAR(GameTime(game, 2.0) - start, 6.0, 0.1);
    // 6 game seconds at five taps each give 30, and the margin accepts 28 to 32.
    EXPECT_NEAR(static_cast<double>(Taps(game)), 30.0, 2.0);
}

TEST(DeveloperToolsTest, AValueOutOfRangeIsRefused) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--dev-time-scale", "0"},
          std::vector<std::string>{"--dev-time-scale", "fast"},
          std::vector<std::string>{"--dev-auto-click", "0.5"}}) {
        DriverProcess game(DEEPVEIN_GAME_PROGRAM, Offline(arguments));
        // DemoDriveTest gets 0 from a run that ends with its input, so 2 tells a refused argument
        // from a game that started.
        EXPECT_EQ(game.Wait(), 2) << arguments[0] << " " << arguments[1];
    }
}

}  // namespace
}  // namespace deepvein::e2e

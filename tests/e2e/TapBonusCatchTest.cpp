// Drives the real program: a falling gold bonus dropped through the game is caught by a tap on
// it, over the ore or beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

class TapBonusCatchTest : public ::testing::Test {
protected:
    Json Rect(const std::string& path) {
        return Ok(game, {{"cmd", "node"}, {"path", path}})["node"]["rect"];
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(TapBonusCatchTest, ABonusFallingOverTheOreIsCaughtByATapAndPaysItsGold) {
    const Json ore = Rect("GameCanvas/Ore");
    const Json spawn = Rect("GameCanvas/TapCounterSpawn");
    const double oreX = ore["x"].get<double>() + ore["width"].get<double>() / 2;
    const double oreY = ore["y"].get<double>() + ore["height"].get<double>() / 2;

    // What a plain tap on the ore is worth, to tell the bonus's gold from the tap's.
    const Json plain = Ok(game, {{"cmd", "tap"}, {"x", oreX}, {"y", oreY}});
    ASSERT_EQ(plain["outcome"], "tapped") << plain;
    const double perTap = Gold(game);
    ASSERT_GT(perTap, 0.0);
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.5}});  // the tap's collider goes away

    const Json dropped =
        Ok(game, {{"cmd", "tapbonus"}, {"reward", 5}, {"x", oreX - spawn["x"].get<double>()}});
    const std::string bonus = dropped["path"];
    EXPECT_EQ(dropped["reward"], "5");  // no miners yet: the bare factor
    const double lifetime = dropped["lifetime"];

    // Falls until its centre is over the ore's.
    double y = Rect(bonus)["y"];
    const double startY = y;
    double waited = 0.0;
    while (y + Rect(bonus)["height"].get<double>() / 2 < oreY && waited < lifetime) {
        Ok(game, {{"cmd", "advance"}, {"seconds", 0.05}});
        waited += 0.05;
        y = Rect(bonus)["y"];
    }
    ASSERT_LT(waited, lifetime) << "the bonus never reached the ore";
    EXPECT_GT(y, startY);

    const Json box = Rect(bonus);
    const Json tap = Ok(game, {{"cmd", "tap"},
                               {"x", box["x"].get<double>() + box["width"].get<double>() / 2},
                               {"y", box["y"].get<double>() + box["height"].get<double>() / 2}});
    EXPECT_EQ(tap["handler"], "GameCanvas/Ore") << tap;
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_NEAR(Gold(game), perTap * 2 + 5.0, 1e-9);

    const Json count = Ok(game, {{"cmd", "node"}, {"path", bonus + "/Count"}})["node"];
    EXPECT_EQ(count["visible"], true);
    EXPECT_EQ(count["text"], "+5");
    const double caughtY = Rect(bonus)["y"];
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Rect(bonus)["y"], caughtY);  // frozen where it was caught

    Ok(game, {{"cmd", "advance"}, {"seconds", lifetime}});
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", bonus}})["ok"], false);
    EXPECT_NEAR(Gold(game), perTap * 2 + 5.0, 1e-9);
    Quit(game);
}

// Just dropped, the coin is above the ore: a tap on it there catches it and mines nothing.
TEST_F(TapBonusCatchTest, ABonusAboveTheOreIsCaughtByATapOnIt) {
    const Json ore = Rect("GameCanvas/Ore");
    const Json spawn = Rect("GameCanvas/TapCounterSpawn");
    const double oreX = ore["x"].get<double>() + ore["width"].get<double>() / 2;
    const Json dropped =
        Ok(game, {{"cmd", "tapbonus"}, {"reward", 5}, {"x", oreX - spawn["x"].get<double>()}});
    const std::string bonus = dropped["path"];
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.3}});

    const Json box = Rect(bonus);
    const double y = box["y"].get<double>() + box["height"].get<double>() / 2;
    ASSERT_LT(y, ore["y"].get<double>());
    const Json tap = Ok(
        game,
        {{"cmd", "tap"}, {"x", box["x"].get<double>() + box["width"].get<double>() / 2}, {"y", y}});
    EXPECT_EQ(tap["handler"], "GameCanvas/CatchArea") << tap;
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Gold(game), 5.0);
    const Json count = Ok(game, {{"cmd", "node"}, {"path", bonus + "/Count"}})["node"];
    EXPECT_EQ(count["visible"], true);
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e

// Drives the real program through the first minute of play: tapping the ore, hiring the first
// miner, and letting it mine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kRows = "GameCanvas/Ui/Panel/MinersPanel/Content/Rows/Viewport/List/";

class FirstLoopTest : public ::testing::Test {
protected:
    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(FirstLoopTest, FiftyTapsHireTheFirstMinerWhoMinesEverySecond) {
    for (int i = 0; i < 50; ++i) {
        const Json answer = Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
        ASSERT_EQ(answer["outcome"], "tapped") << answer;
    }
    // A new pickaxe mines 1 a tap, which the oxygen cylinders every player owns double.
    EXPECT_NEAR(Gold(game), 100.0, 1e-9);

    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/MinersBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_TRUE(Visible(game, std::string(kRows) + "MinerItem1/Blocker"));
    Ok(game, {{"cmd", "click"}, {"path", std::string(kRows) + "MinerItem0/BuyBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    // Hired: the next row opens and the one after it shows locked.
    EXPECT_FALSE(Visible(game, std::string(kRows) + "MinerItem1/Blocker"));
    EXPECT_TRUE(Visible(game, std::string(kRows) + "MinerItem2"));
    EXPECT_TRUE(Visible(game, std::string(kRows) + "MinerItem2/Blocker"));
    EXPECT_FALSE(Visible(game, std::string(kRows) + "MinerItem3"));
    const Json level =
        Ok(game, {{"cmd", "node"}, {"path", std::string(kRows) + "MinerItem0/Level"}});
    EXPECT_EQ(level["node"]["text"], "Level: 1");
    const double afterHire = Gold(game);
    EXPECT_LT(afterHire, 100.0);  // the first miner was paid for

    const Json miners = Ok(game, {{"cmd", "miners"}});
    const double perSecond = std::stod(miners["minedPerSecond"].get<std::string>());
    ASSERT_GT(perSecond, 0.0);
    Ok(game, {{"cmd", "advance"}, {"seconds", 10.0}});
    const double mined = Gold(game) - afterHire;
    EXPECT_GE(mined, 9 * perSecond);
    EXPECT_LE(mined, 11 * perSecond);

    const Json state = Ok(game, {{"cmd", "state"}})["state"];
    ASSERT_TRUE(state["Miners"].is_array());
    EXPECT_EQ(state["Miners"][0]["Level"], 1);
    for (std::size_t i = 1; i < state["Miners"].size(); ++i) {
        EXPECT_EQ(state["Miners"][i]["Level"], 0) << i;
    }
    EXPECT_EQ(state["Pickaxe"]["Level"], 1);
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e

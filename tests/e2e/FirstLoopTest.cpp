// Drives the real program through the first minute of play: tapping the ore, hiring the first
// miner, and letting it mine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kRows = "GameCanvas/Ui/Panel/MinersPanel/Content/Rows/Viewport/List/";

class FirstLoopTest : public ::testing::Test {
protected:
    Json Ok(const Json& command) {
        const Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }
    bool Visible(const std::string& path) {
        const Json answer = game.Send({{"cmd", "node"}, {"path", path}});
        return answer["ok"] == true && answer["node"]["visible"] == true;
    }
    double Gold() {
        const Json gold = Ok({{"cmd", "state"}})["state"]["Resources"]["Gold"];
        return gold["Mantissa"].get<double>() * std::pow(10.0, gold["Exponent"].get<double>());
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(FirstLoopTest, FiftyTapsHireTheFirstMinerWhoMinesEverySecond) {
    for (int i = 0; i < 50; ++i) {
        const Json answer = Ok({{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
        ASSERT_EQ(answer["outcome"], "tapped") << answer;
    }
    // A new pickaxe mines 1 a tap, which the oxygen cylinders every player owns double.
    EXPECT_NEAR(Gold(), 100.0, 1e-9);

    Ok({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/MinersBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_TRUE(Visible(std::string(kRows) + "MinerItem1/Blocker"));
    Ok({{"cmd", "click"}, {"path", std::string(kRows) + "MinerItem0/BuyBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    // Hired: the next row opens and the one after it shows locked.
    EXPECT_FALSE(Visible(std::string(kRows) + "MinerItem1/Blocker"));
    EXPECT_TRUE(Visible(std::string(kRows) + "MinerItem2"));
    EXPECT_TRUE(Visible(std::string(kRows) + "MinerItem2/Blocker"));
    EXPECT_FALSE(Visible(std::string(kRows) + "MinerItem3"));
    const Json level = Ok({{"cmd", "node"}, {"path", std::string(kRows) + "MinerItem0/Level"}});
    EXPECT_EQ(level["node"]["text"], "Level: 1");
    const double afterHire = Gold();
    EXPECT_LT(afterHire, 100.0);  // the first miner was paid for

    const Json miners = Ok({{"cmd", "miners"}});
    const double perSecond = std::stod(miners["minedPerSecond"].get<std::string>());
    ASSERT_GT(perSecond, 0.0);
    Ok({{"cmd", "advance"}, {"seconds", 10.0}});
    const double mined = Gold() - afterHire;
    EXPECT_GE(mined, 9 * perSecond);
    EXPECT_LE(mined, 11 * perSecond);

    const Json state = Ok({{"cmd", "state"}})["state"];
    ASSERT_TRUE(state["Miners"].is_array());
    EXPECT_EQ(state["Miners"][0]["Level"], 1);
    for (std::size_t i = 1; i < state["Miners"].size(); ++i) {
        EXPECT_EQ(state["Miners"][i]["Level"], 0) << i;
    }
    EXPECT_EQ(state["Pickaxe"]["Level"], 1);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace deepvein::e2e

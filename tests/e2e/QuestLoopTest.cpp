// Drives the real program through one quest: a tap quest done by tapping the ore, then claimed
// in the quest panel.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kContent = "GameCanvas/Ui/Panel/QuestPanel/Content/";

class QuestLoopTest : public ::testing::Test {
protected:
    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "5"}};
};

TEST_F(QuestLoopTest, ATapQuestIsDoneByTappingAndClaimedInThePanel) {
    const Json first = Ok(game, {{"cmd", "quest"}});
    EXPECT_EQ(first["condition"], "MineGold");  // a new player's first quest
    PassTutorial(game, kTapsToQuests);  // a new player's quest button shows after these taps
    const Json quest = Ok(game, {{"cmd", "quest-new"}, {"condition", "Taps"}});
    const int need = std::stoi(quest["needDone"].get<std::string>());
    ASSERT_GT(need, 0);

    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/QuestBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Text(game, std::string(kContent) + "Card/Done"), "Done\n0/" + std::to_string(need));
    EXPECT_FALSE(Visible(game, std::string(kContent) + "ClaimBtn"));
    // The start button closes the panel and says how many taps are left.
    Ok(game, {{"cmd", "click"}, {"path", std::string(kContent) + "StartBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_FALSE(Visible(game, "GameCanvas/Ui/Panel/QuestPanel"));
    EXPECT_EQ(Text(game, "GameCanvas/Ui/QuestHint/QuestCompleteBar/Description"),
              "Tap the ore " + std::to_string(need) + " more times");

    for (int i = 0; i < need; ++i) {
        const Json answer = Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
        ASSERT_EQ(answer["outcome"], "tapped") << answer;
    }
    EXPECT_FALSE(
        Visible(game, "GameCanvas/Ui/QuestHint/QuestCompleteBar"));  // gone at the first tap
    // The hundredth tap started a shower of falling gold, which hides the buttons until it ends.
    Ok(game, {{"cmd", "advance"}, {"seconds", 30.0}});
    EXPECT_EQ(Ok(game, {{"cmd", "quest"}})["complete"], true);
    EXPECT_TRUE(Visible(game, "GameCanvas/BottomBar/QuestBtn/QuestNotification"));

    const Json before = Ok(game, {{"cmd", "state"}})["state"];
    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/QuestBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    Ok(game, {{"cmd", "click"}, {"path", std::string(kContent) + "ClaimBtn"}});
    Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_TRUE(Visible(game, "PopupCanvas/PopupReward"));

    const Json after = Ok(game, {{"cmd", "quest"}});
    EXPECT_NE(after["condition"], "Taps");
    EXPECT_EQ(after["done"], "0");
    const Json state = Ok(game, {{"cmd", "state"}})["state"];
    EXPECT_NE(state["CurrentQuest"]["Condition"], 2);
    const std::string reward = quest["reward"];
    const int count = std::stoi(quest["rewardCount"].get<std::string>());
    if (reward == "Gems") {
        EXPECT_EQ(state["Resources"]["Gem"].get<int>(),
                  before["Resources"]["Gem"].get<int>() + count);
    } else if (reward == "Miners") {
        const int id = quest["rewardMinerId"];
        EXPECT_EQ(state["Miners"][id]["Level"].get<int>(),
                  before["Miners"][id]["Level"].get<int>() + count);
    }
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e

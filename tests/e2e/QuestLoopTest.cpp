// Drives the real program through one quest: a tap quest done by tapping the ore, then claimed
// in the quest panel.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/support/DriverProcess.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kContent = "GameCanvas/Ui/Panel/QuestPanel/Content/";

class QuestLoopTest : public ::testing::Test {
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
    std::string Text(const std::string& path) {
        return Ok({{"cmd", "node"}, {"path", path}})["node"]["text"].get<std::string>();
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "5"}};
};

TEST_F(QuestLoopTest, ATapQuestIsDoneByTappingAndClaimedInThePanel) {
    const Json first = Ok({{"cmd", "quest"}});
    EXPECT_EQ(first["condition"], "MineGold");  // a new player's first quest
    PassTutorial(game, kTapsToQuests);  // a new player's quest button shows after these taps
    const Json quest = Ok({{"cmd", "quest-new"}, {"condition", "Taps"}});
    const int need = std::stoi(quest["needDone"].get<std::string>());
    ASSERT_GT(need, 0);

    Ok({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/QuestBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Text(std::string(kContent) + "Card/Done"), "Done\n0/" + std::to_string(need));
    EXPECT_FALSE(Visible(std::string(kContent) + "ClaimBtn"));
    // The start button closes the panel and says how many taps are left.
    Ok({{"cmd", "click"}, {"path", std::string(kContent) + "StartBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_FALSE(Visible("GameCanvas/Ui/Panel/QuestPanel"));
    EXPECT_EQ(Text("GameCanvas/Ui/QuestHint/QuestCompleteBar/Description"),
              "Tap the ore " + std::to_string(need) + " more times");

    for (int i = 0; i < need; ++i) {
        const Json answer = Ok({{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
        ASSERT_EQ(answer["outcome"], "tapped") << answer;
    }
    EXPECT_FALSE(Visible("GameCanvas/Ui/QuestHint/QuestCompleteBar"));  // gone at the first tap
    // The hundredth tap started a shower of falling gold, which hides the buttons until it ends.
    Ok({{"cmd", "advance"}, {"seconds", 30.0}});
    EXPECT_EQ(Ok({{"cmd", "quest"}})["complete"], true);
    EXPECT_TRUE(Visible("GameCanvas/BottomBar/QuestBtn/QuestNotification"));

    const Json before = Ok({{"cmd", "state"}})["state"];
    Ok({{"cmd", "click"}, {"path", "GameCanvas/BottomBar/QuestBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    Ok({{"cmd", "click"}, {"path", std::string(kContent) + "ClaimBtn"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_TRUE(Visible("PopupCanvas/PopupReward"));

    const Json after = Ok({{"cmd", "quest"}});
    EXPECT_NE(after["condition"], "Taps");
    EXPECT_EQ(after["done"], "0");
    const Json state = Ok({{"cmd", "state"}})["state"];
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
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace deepvein::e2e

/*
 * Taps the ore as a player would and follows what one tap sets off: the pay, the sound, the press
 * animation, a floating text and a short-lived collider. Texts and colliders come from pools that
 * are filled in advance and used in turn, so the first tap takes index 1. The order of the
 * listeners is tested too: gold events come first, then boosts, statistics, quest and tutorial. A
 * test that needs the state at one listener's turn records it inside a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Scene.h"
#include "framework/click/AntiCheat.h"
#include "framework/click/PointerClick.h"
#include "framework/format/FormateBigNums.h"
#include "game/audio/GameSounds.h"
#include "game/boosts/BoostFactory.h"
#include "game/core/Gold.h"
#include "game/ores/MinedText.h"
#include "game/ores/Ore.h"
#include "game/ores/OreCollider.h"
#include "game/quests/Quest.h"
#include "game/statistics/Statistic.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Counts the node itself and everything below it, so a node with two leaf children gives 3.
std::size_t CountNodes(const engine::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

class OreTest : public testing::GameSceneFixture {
protected:
    Ore& GetOre() { return *At("GameCanvas/Ore").GetComponent<Ore>(); }
    Gold& GetGold() { return GetGame().Get<Gold>(); }
    // A failed ASSERT inside a helper leaves only the helper. The test records the failure but
    // carries on after the call.
    void Tap() { ASSERT_NE(Press("GameCanvas/Ore"), nullptr); }
    std::size_t ActiveTexts() {
        std::size_t active = 0;
        for (MinedText* text : GetOre().TextPool()) {
            active += text->GetNode().ActiveSelf() ? 1 : 0;
        }
        return active;
    }
};

TEST_F(OreTest, ATapPressesPlaysThePickFloatsThePlusTextAndPays) {
    // Read before the tap, so the payment is compared with the profit in force when the tap
    // happened.
    const BigValue perTap = GetGame().Get<PickaxeFactory>().Pickaxe().Profit();
    Mark();
    Tap();
    EXPECT_EQ(GetGold().Amount(), perTap);
    EXPECT_EQ(LastEffect(), GameClip::kTap);
    EXPECT_TRUE(
        At("GameCanvas/Ore").GetComponent<engine::AnimationPlayer>()->IsPlaying("OrePress"));
    // The counter moves on before a text is taken. Starting from 0, the first tap therefore uses
    // index 1.
    MinedText& text = *GetOre().TextPool()[1];
    ASSERT_TRUE(text.GetNode().ActiveSelf());
    EXPECT_EQ(text.GetNode().GetComponent<engine::Text>()->Value(),
              "+" + FormateBigNums::GetFormate(perTap));
    // It drifts while its clip runs, then goes back to the pool.
    const engine::Vec2 start = text.GetNode().GetTransform().position;
    Advance(0.2);
    const engine::Vec2 drift = text.GetNode().GetTransform().position - start;
    // The text's vector is a speed per second, so 0.2 seconds cover a fifth of it. For x = 100
    // that is 20, with 20 * 0.2 + 0.5 = 4.5 allowed either way because movement goes in frames.
    const engine::Vec2 expected = text.RandomVector() * 0.2f;
    EXPECT_NEAR(drift.x, expected.x, std::abs(expected.x) * 0.2f + 0.5f);
    EXPECT_NEAR(drift.y, expected.y, std::abs(expected.y) * 0.2f + 0.5f);
    Advance(1.5);
    EXPECT_EQ(ActiveTexts(), 0u);
}

TEST_F(OreTest, TextsAreTakenInTurnStartingFromTheSecond) {
    const auto count = static_cast<std::int32_t>(GetOre().TextPool().size());
    // The expected sequence ends with 0, 1, 2, so the pool needs at least three texts.
    ASSERT_GE(count, 3);
    std::vector<std::int32_t> used;
    for (std::int32_t i = 0; i < count + 2; ++i) {
        Tap();
        used.push_back(GetOre().TextCounter());
    }
    std::vector<std::int32_t> expected;
    for (std::int32_t i = 1; i < count; ++i) {
        expected.push_back(i);
    }
    // For a pool of five the seven taps use 1, 2, 3, 4, 0, 1, 2: the counter wraps to 0, and the
    // first text is used only then.
    expected.insert(expected.end(), {0, 1, 2});
    EXPECT_EQ(used, expected);
}

TEST_F(OreTest, TapsCreateAndDestroyNoSceneObject) {
    Tap();  // the pools are filled before the first tap
    Frame();
    // Counted after one tap and a full frame, so whatever the first tap sets up is already
    // included.
    const std::size_t before = CountNodes(GetScene().Root());
    for (int i = 0; i < 50; ++i) {
        Tap();
        Frame();
    }
    EXPECT_EQ(CountNodes(GetScene().Root()), before);
}

TEST_F(OreTest, TheGoldEventsComeBeforeTheTapCounters) {
    std::vector<std::string> order;
    auto a = GetGold().UpdateEvent().Subscribe([&] { order.push_back("update"); });
    auto b = GetGold().QuestEvent().Subscribe([&](BigValue) { order.push_back("quest"); });
    auto c = GetGold().StatisticEvent().Subscribe([&](BigValue) { order.push_back("statistic"); });
    auto d = GetGold().TapEvent().Subscribe([&](BigValue) { order.push_back("tap"); });
    auto e = GetOre().TapEvent(EnumTapCounter::Tutorial).Subscribe([&] { order.push_back("ore"); });
    Tap();
    // Calling back() on an empty vector is undefined, so the test has to stop here if no event
    // came.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "ore");
    EXPECT_EQ(std::count(order.begin(), order.end(), "ore"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "tap"), 1);
}

TEST_F(OreTest, ATapIsCountedByTheBoostsThenTheStatisticsThenTheQuestThenTheTutorial) {
    Quest& quest = GetGame().Get<Quest>();
    // The quest has to be one that counts taps, or its update event would not follow from the tap
    // below.
    quest.GenerateNewQuest(EnumQuestCondition::Taps);
    const BoostFactory& boosts = GetGame().Get<BoostFactory>();
    const Statistic& stats = GetGame().Get<Statistic>();
    const std::int32_t tierTaps = boosts.TapForTimeCount();
    const std::int64_t taps = stats.Taps().Value();
    // What the quest sees when it counts the tap, and what the tutorial's turn sees.
    std::vector<std::int64_t> atQuest;
    // The counters are read at the moment the quest reports progress. A difference of 1 in both
    // shows that the boosts and the statistics had already counted this tap.
    auto progress = quest.QuestUpdateEvent().Subscribe([&](bool) {
        atQuest = {boosts.TapForTimeCount() - tierTaps, stats.Taps().Value() - taps};
    });
    // Starts at a value no progress can have, so a callback that never ran is told apart from a
    // quest still at 0.
    double questAtTutorial = -1.0;
    auto last = GetOre().TapEvent(EnumTapCounter::Tutorial).Subscribe([&] {
        questAtTutorial = quest.Done().ToDouble();
    });
    Tap();
    EXPECT_EQ(atQuest, (std::vector<std::int64_t>{1, 1}));
    EXPECT_EQ(questAtTutorial, 1.0);
}

TEST_F(OreTest, APressLeavesATaggedColliderThereForAMoment) {
    engine::Node& ore = At("GameCanvas/Ore");
    // Off the centre on purpose: a collider placed at the middle of the ore, and not at the
    // pointer, would fail the position checks.
    const engine::Vec2 point = ore.WorldRect().Center() + engine::Vec2{30.0f, -20.0f};
    ASSERT_NE(engine::PointerInput::Press(GetScene(), point).handler, nullptr);
    OreCollider& collider = *GetOre().ColliderPool()[1];
    ASSERT_TRUE(collider.GetNode().ActiveSelf());
    EXPECT_TRUE(collider.GetNode().CompareTag("OreCollider"));
    EXPECT_NEAR(collider.GetNode().WorldPosition().x, point.x, 0.01f);
    EXPECT_NEAR(collider.GetNode().WorldPosition().y, point.y, 0.01f);
    Advance(0.5);
    EXPECT_FALSE(collider.GetNode().ActiveSelf());
}

TEST_F(OreTest, DeveloperClicksPayAndCountButLeaveNoCollider) {
    GetGame().Get<AntiCheat>().SetAutoClick(true);
    int oreTaps = 0;
    auto counter = GetOre().TapEvent(EnumTapCounter::Tutorial).Subscribe([&] { ++oreTaps; });
    // That makes 50 / 5 = 10 clicks. The check allows one more or less, depending on where in the
    // cycle the clicking starts.
    Advance(1.0);  // 50 ticks, a click every 5
    GetGame().Get<AntiCheat>().SetAutoClick(false);
    EXPECT_NEAR(oreTaps, 10, 1);
    // Summed tap by tap, so only close to the product.
    EXPECT_NEAR(GetGold().Amount().ToDouble(),
                GetGame().Get<PickaxeFactory>().Pickaxe().Profit().ToDouble() * oreTaps, 1e-9);
    for (OreCollider* collider : GetOre().ColliderPool()) {
        EXPECT_FALSE(collider->GetNode().ActiveSelf());
    }
}

TEST_F(OreTest, ThereIsOneClickSource) {
    ASSERT_NE(PointerClick::Instance(), nullptr);
    // Compares addresses: the single click source has to sit on the ore's own node.
    EXPECT_EQ(&PointerClick::Instance()->GetNode(), &At("GameCanvas/Ore"));
}

}  // namespace
}  // namespace deepvein

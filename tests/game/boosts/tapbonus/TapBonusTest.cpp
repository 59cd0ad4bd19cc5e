/*
 * Drives a falling bonus through a running game scene: the reward arithmetic on its own first,
 * then the fall, the catch and the payment into Gold. Drop makes a bonus from its template under
 * the spawn node and initializes it; TapOn puts a tap collider on it. The catch itself comes from
 * the physics contact, so time has to pass between a tap and the checks on gold, sound and visible
 * nodes. The last test goes through PointerInput instead, which also decides the node that takes
 * the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "game/audio/GameSounds.h"
#include "game/boosts/BoostFactory.h"
#include "game/boosts/tapbonus/TapBonus.h"
#include "game/core/Gold.h"
#include "game/ores/Ore.h"
#include "game/ores/OreCollider.h"
#include "game/screen/GameCanvas.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

TEST(TapBonusReward, SecondsOfIncomeOrTheBareFactorWithoutIncome) {
    struct Case {
        BigValue income;
        std::int32_t reward;
        BigValue worth;
    };
    // Income times reward, except that zero income pays the reward itself: 0 with 5 gives 5, while
    // 1500 with 5 gives 7500. An income below 1 is still income, so 0.5 with 3 gives 1.5 and not
    // 3. In the last row 2.5e40 times 10 moves the exponent from 40 to 41.
    const Case cases[] = {
        {BigValue(0), 5, BigValue(5)},
        {BigValue(1500), 5, BigValue(7500)},
        {BigValue(0.5), 3, BigValue(1.5)},
        {BigValue(2.5, 40), 10, BigValue(2.5, 41)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TapBonus::RewardFor(c.income, c.reward), c.worth) << c.income.ToString();
    }
    EXPECT_EQ(FormateBigNums::GetFormate(TapBonus::RewardFor(BigValue(1500), 5)), "7.50K");
}

class TapBonusTest : public testing::GameSceneFixture {
protected:
    engine::Node& Spawn() { return At("GameCanvas/TapCounterSpawn"); }
    // `x` is measured from the left edge of the spawn node. The returned reference is good only
    // while the bonus lives; a test that runs past the lifetime checks a Ref instead.
    TapBonus& Drop(std::int32_t reward, float x) {
        TapBonus& bonus = TapBonus::Template(Spawn());
        bonus.Initialize(reward, x);
        return bonus;
    }
    // A press of the ore's own tap collider at the bonus's centre.
    void TapOn(const TapBonus& bonus) {
        // Spawning the collider directly skips the pointer and the ore's own tap, so the gold that
        // arrives is the bonus's alone.
        Ore& ore = *At("GameCanvas/Ore").GetComponent<Ore>();
        ore.ColliderPool().front()->Spawn(bonus.GetNode().WorldRect().Center());
    }
    bool Alive(const engine::Ref<TapBonus>& bonus) { return static_cast<bool>(bonus); }
    Gold& GetGold() { return GetGame().Get<Gold>(); }
};

TEST_F(TapBonusTest, FallsFromTheTopAtItsPositionAndGoesAfterItsLifetime) {
    TapBonus& bonus = Drop(5, 200.0f);
    engine::Ref<TapBonus> ref(bonus);
    const engine::Rect spawn = Spawn().WorldRect();
    Frame();
    const engine::Rect start = bonus.GetNode().WorldRect();
    EXPECT_FLOAT_EQ(start.Center().x, spawn.x + 200.0f);
    EXPECT_LT(start.y, spawn.y);  // starts above the field

    // The two advances bracket the end: lifetime less 0.2 s, where it must still exist, then 0.4 s
    // more, which is 0.2 s past it.
    Advance(bonus.Lifetime() - 0.2);
    ASSERT_TRUE(Alive(ref));
    // y grows downwards, so a fall is a larger y. Only a minimum distance is asked for, which
    // leaves the exact speed free.
    EXPECT_GT(bonus.GetNode().WorldRect().y, start.y + 50.0f);
    EXPECT_EQ(GetGold().Amount(), BigValue(0));
    Advance(0.4);
    EXPECT_FALSE(Alive(ref));
}

TEST_F(TapBonusTest, ATapCatchesItOnceFreezesItAndShowsTheAmount) {
    int catches = 0;
    auto sub = GetGold().CatchEvent().Subscribe([&] { ++catches; });
    TapBonus& bonus = Drop(5, 200.0f);
    engine::Ref<TapBonus> ref(bonus);
    Advance(1.0);
    Mark();
    TapOn(bonus);
    Frame();
    EXPECT_TRUE(bonus.IsCaught());
    EXPECT_EQ(GetGold().Amount(), BigValue(5));  // no miners yet: the bare factor
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(LastEffect(), GameClip::kCoin);
    EXPECT_TRUE(Visible(bonus.GetNode().Path() + "/Count"));
    EXPECT_EQ(TextAt(bonus.GetNode().Path() + "/Count"), "+5");
    EXPECT_FALSE(Visible(bonus.GetNode().Path() + "/Icon"));

    const engine::Rect caughtAt = bonus.GetNode().WorldRect();
    Advance(0.5);
    // Compared exactly, since a caught bonus must not move at all.
    EXPECT_EQ(bonus.GetNode().WorldRect().y, caughtAt.y);
    TapOn(bonus);  // a second tap on the frozen amount
    Frame();
    EXPECT_EQ(GetGold().Amount(), BigValue(5));
    EXPECT_EQ(catches, 1);

    // The amount stays for a lifetime counted from the catch, not from the drop.
    Advance(bonus.Lifetime() - 0.5 - 0.2);
    // 0.5 s and then lifetime less 0.7 s have passed since the catch, so about 0.2 s remain.
    // Counted from the drop, 1 s before the catch, the lifetime would already be over.
    EXPECT_TRUE(Alive(ref));
    Advance(0.4);
    EXPECT_FALSE(Alive(ref));
}

TEST_F(TapBonusTest, OnlyATapColliderCatchesIt) {
    TapBonus& bonus = Drop(5, 200.0f);
    Frame();
    // Another trigger on it, as a second bonus or any other collider would be.
    engine::Node& other = Spawn().CreateChild("Other");
    other.SetWorldPosition(bonus.GetNode().WorldRect().Center());
    other.AddComponent<engine::CircleCollider2D>().SetRadius(20.0f);
    // Dropped at the same x one frame later, so it follows closely behind the first.
    TapBonus& second = Drop(5, 200.0f);
    Advance(0.5);
    EXPECT_FALSE(bonus.IsCaught());
    EXPECT_FALSE(second.IsCaught());
    EXPECT_EQ(GetGold().Amount(), BigValue(0));
}

// A finger on the coin wherever it is in its fall, as during a shower (the interface hidden):
// beside the ore a press leaves only the collider, on the ore it is an ore tap as ever.
TEST_F(TapBonusTest, APressOnTheCoinCatchesItAnywhereAlongItsFall) {
    GameCanvas& canvas = *At("GameCanvas").GetComponent<GameCanvas>();
    canvas.SwitchBtns(false);
    const engine::Rect ore = At("GameCanvas/Ore").WorldRect();
    const std::vector<std::int32_t>& columns =
        GetGame().Get<BoostFactory>().Catalogue().SpawnPosInterval;
    // The interval is a lower and an upper bound, and the test uses the two as its columns, the
    // outermost places a coin can fall.
    ASSERT_EQ(columns.size(), 2u);
    const BigValue perTap = GetGame().Get<PickaxeFactory>().Pickaxe().Profit();
    struct Case {
        const char* where;
        // Tells when the coin's centre has come to the wanted part of the fall. The lambdas
        // capture nothing, so they convert to a plain function pointer.
        bool (*reached)(const engine::Rect& ore, engine::Vec2 coin);
        bool onOre;
    };
    const Case cases[] = {
        {"above the ore", [](const engine::Rect& o, engine::Vec2 c) { return c.y < o.y; }, false},
        {"over the ore", [](const engine::Rect& o, engine::Vec2 c) { return c.y > o.Center().y; },
         true},
        {"below the ore",
         [](const engine::Rect& o, engine::Vec2 c) { return c.y > o.y + o.height + 10.0f; }, false},
    };
    for (const std::int32_t x : columns) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " at x " + std::to_string(x));
            const BigValue before = GetGold().Amount();
            TapBonus& bonus = Drop(5, static_cast<float>(x));
            double waited = 0.0;
            // The first case holds at once and waits 0 s; the others step by 0.05 s until the coin
            // arrives. The lifetime bounds the loop, and the assertion after it tells a timeout
            // from an arrival.
            while (!c.reached(ore, bonus.GetNode().WorldRect().Center()) &&
                   waited < bonus.Lifetime()) {
                Advance(0.05);
                waited += 0.05;
            }
            ASSERT_LT(waited, bonus.Lifetime()) << "the coin never got there";
            const engine::PointerHit hit =
                engine::PointerInput::Press(GetScene(), bonus.GetNode().WorldRect().Center());
            Advance(0.05);  // a fixed step or two: the contact
            EXPECT_TRUE(bonus.IsCaught());
            ASSERT_NE(hit.handler, nullptr);
            EXPECT_EQ(hit.handler->Path(), c.onOre ? "GameCanvas/Ore" : "GameCanvas/CatchArea");
            // Gold adds up over the rounds, so each is measured from `before`. A coin over the ore
            // pays 5 plus one pickaxe tap, elsewhere just the 5.
            EXPECT_EQ(GetGold().Amount(), before + BigValue(5) + (c.onOre ? perTap : BigValue(0)));
            Advance(bonus.Lifetime());  // gone, and the tap colliders back in the pool
        }
    }
}

}  // namespace
}  // namespace deepvein

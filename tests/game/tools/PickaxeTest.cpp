/*
 * Checks the pickaxe model directly, on fixed data and without a scene. Fake sources are handed
 * over by pointer and switched on and off, with null for those a test leaves out. The tests then
 * read profit, cost and mined gold, and count or order the events the pickaxe raises.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/tools/pickaxes/Pickaxe.h"
#include "tests/game/support/FakeSource.h"

namespace deepvein {
namespace {

using testing::FakeSource;

PickaxeData Data() {
    PickaxeData data;
    data.Name = "Pickaxe";
    data.Icon = "icons/pickaxe.svg";
    data.DefaultLevel = 1;
    data.Cost = 10.0;
    data.Profit = 1.5;
    data.CostMultiplier = 2.0;
    return data;
}

// Profit is P^(level - 1) times the bonuses of the running sources, and cost is C x M^level. Level
// 2 with gloves and tap force gives 1.5 x 2 x 3 = 9 and costs 10 x 2^2 = 40.
TEST(PickaxeFormula, ProfitAndCostByLevelAndRunningSources) {
    struct Case {
        std::int32_t level;
        bool gloves, tapForce, legendary, oxygen;
        double profit;
        double cost;
    };
    // Bonuses: gloves 2, tap force 3, legendary 5, oxygen cylinders 7.
    const std::vector<Case> cases = {
        {1, false, false, false, false, 1.0, 20.0},  // level 1 taps exactly 1 whatever P is
        {2, false, false, false, false, 1.5, 40.0},
        {3, false, false, false, false, 2.25, 80.0},
        {1, true, false, false, false, 2.0, 20.0},
        {2, true, true, false, false, 9.0, 40.0},
        {1, true, true, true, true, 210.0, 20.0},
        {0, false, false, false, false, 1.0 / 1.5, 10.0},
    };
    for (const Case& c : cases) {
        // Declared before the pickaxe, which is given pointers to them, so they are destroyed
        // after it.
        FakeSource gloves(2), tapForce(3), legendary(5), oxygen(7);
        // Filled by position: gloves, helmet, tap force, legendary, oxygen, and a sixth source
        // that stays null in these tests.
        PickaxeSources sources{&gloves, nullptr, &tapForce, &legendary, &oxygen, nullptr};
        gloves.Switch(c.gloves);
        tapForce.Switch(c.tapForce);
        legendary.Switch(c.legendary);
        oxygen.Switch(c.oxygen);
        Pickaxe pickaxe(Data(), c.level, sources);
        EXPECT_NEAR(pickaxe.Profit().ToDouble(), c.profit, 1e-9) << "level " << c.level;
        EXPECT_NEAR(pickaxe.Cost().ToDouble(), c.cost, 1e-9) << "level " << c.level;
    }
}

TEST(PickaxeFormula, AStartingSourceRecomputesAtOnceAndTheHelmetDoesNot) {
    FakeSource gloves(2), helmet(4);
    Pickaxe pickaxe(Data(), 2,
                    PickaxeSources{&gloves, &helmet, nullptr, nullptr, nullptr, nullptr});
    int changes = 0;
    auto sub = pickaxe.ProfitChangeEvent().Subscribe([&] { ++changes; });
    // Started after the pickaxe was built, so the profit has to follow a later change: 1.5 x 2 =
    // 3.
    gloves.Switch(true);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(pickaxe.Profit().ToDouble(), 3.0);
    helmet.Switch(true);
    // Still one change: the helmet acts on single taps in GetMined, not on the profit.
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(pickaxe.Profit().ToDouble(), 3.0);
}

TEST(PickaxeFormula, AddRaisesTheLevelRecomputesThenCountsForQuests) {
    Pickaxe pickaxe(Data(), 1, {});
    std::vector<std::string> order;
    auto a = pickaxe.ProfitChangeEvent().Subscribe([&] { order.push_back("profit"); });
    auto b = pickaxe.QuestEvent().Subscribe([&] { order.push_back("quest"); });
    pickaxe.Add();
    EXPECT_EQ(pickaxe.Level(), 2);
    // A quest handler that reads the pickaxe must find the new profit already in place, hence the
    // fixed order.
    EXPECT_EQ(order, (std::vector<std::string>{"profit", "quest"}));
    EXPECT_DOUBLE_EQ(pickaxe.Cost().ToDouble(), 40.0);  // C x M^2
}

TEST(PickaxeFormula, TheHelmetDoublesAboutHalfTheTapsOnlyWhileItRuns) {
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::Seed(7);
    FakeSource helmet(3);
    Pickaxe pickaxe(Data(), 2,
                    PickaxeSources{nullptr, &helmet, nullptr, nullptr, nullptr, nullptr});
    // Starts as true so that the check below proves GetMined writes false to it.
    bool doubled = true;
    EXPECT_DOUBLE_EQ(pickaxe.GetMined(doubled).ToDouble(), 1.5);
    EXPECT_FALSE(doubled);
    helmet.Switch(true);
    int doubledTaps = 0;
    for (int i = 0; i < 1000; ++i) {
        const double mined = pickaxe.GetMined(doubled).ToDouble();
        // A lucky tap is multiplied by the value of the fake, 3 here, so it gives 1.5 x 3 = 4.5.
        EXPECT_DOUBLE_EQ(mined, doubled ? 4.5 : 1.5);
        doubledTaps += doubled ? 1 : 0;
    }
    // Even odds over 1000 taps give 500 with a standard deviation near 16, so the limits lie about
    // five deviations away on both sides.
    EXPECT_GT(doubledTaps, 420);
    EXPECT_LT(doubledTaps, 580);
}

}  // namespace
}  // namespace deepvein

/*
 * Checks a miner's arithmetic and events without a scene. Each test builds a Miner from the same
 * data with cost factor 2 and profit factor 3. The formula tests hand it switchable FakeSource
 * bonuses through MinerUpdate and compare the figures with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/miners/Miner.h"
#include "tests/game/support/FakeSource.h"

namespace deepvein {
namespace {

using testing::FakeSource;

const MinerData kData{"MinerTest", "", 100.0, 4.0};

// Profit is P times G to the power level + amount - 1, times the bonuses that are on: level 2 and
// 10 more give 4 * 3^11. Cost adds C * M^level for each level bought, so two from level 3 cost 800
// + 1600, halved by the rope. A negative amount lowers the profit and costs nothing.
TEST(MinerFormula, ProfitAndCostByLevelBatchAndSources) {
    struct Case {
        std::int32_t level;
        std::int32_t amount;
        bool respirator, force, legendary, mine, rope;
        double profit;  // GetProfit(amount)
        double cost;    // GetCost(amount)
    };
    // M = 2, G = 3; bonuses: respirator 2, force 3, legendary 5, additional mine 7, rope 2.
    const std::vector<Case> cases = {
        {0, 1, false, false, false, false, false, 4.0, 100.0},  // hiring: C at level 0
        {1, 0, false, false, false, false, false, 4.0, 0.0},    // a level-1 miner mines P
        {1, 1, false, false, false, false, false, 12.0, 200.0},
        {2, 10, false, false, false, false, false, 4.0 * std::pow(3.0, 11),
         100.0 * 4.0 * 1023.0},  // C·M^L·(1 + M + … + M^9)
        {1, -3, false, false, false, false, false, 4.0 / 27.0, 0.0},
        {1, 0, true, true, true, true, false, 4.0 * 210.0, 0.0},
        {3, 2, false, false, false, false, true, 4.0 * 81.0, (800.0 + 1600.0) / 2.0},
    };
    for (const Case& c : cases) {
        FakeSource respirator(2), force(3), legendary(5), mine(7), rope(2);
        respirator.Switch(c.respirator);
        force.Switch(c.force);
        legendary.Switch(c.legendary);
        mine.Switch(c.mine);
        rope.Switch(c.rope);
        Miner miner(kData, c.level, 2.0, 3.0);
        // Slots go by position, in a different order from the fields of Case. An idle source
        // leaves the figures alone, and a slot may be null.
        miner.MinerUpdate({&respirator, &rope, &mine, &force, &legendary, nullptr});
        EXPECT_NEAR(miner.GetProfit(c.amount).ToDouble(), c.profit, c.profit * 1e-12)
            << c.level << " +" << c.amount;
        // The tolerance scales with the expected value, so where the cost is 0 it is 0 too and the
        // result must be exact.
        EXPECT_NEAR(miner.GetCost(c.amount).ToDouble(), c.cost, c.cost * 1e-12)
            << c.level << " +" << c.amount;
    }
}

TEST(MinerFormula, MultipliersBeyondThirtyTwoBitsStayWhole) {
    // 1000 x 1000 x 1000 x 7 = 7e9, past 2^31 and 2^32 alike.
    FakeSource respirator(1000), force(1000), legendary(1000), mine(7);
    for (FakeSource* source : {&respirator, &force, &legendary, &mine}) {
        source->Switch(true);
    }
    Miner miner(kData, 1, 2.0, 3.0);
    miner.MinerUpdate({&respirator, nullptr, &mine, &force, &legendary, nullptr});
    EXPECT_DOUBLE_EQ(miner.Profit().ToDouble(), 4.0 * 7e9);
}

// The -1 stands for the level-up event, as no purchase has that size. Ten levels bought at once
// raise each event once, and the quest gets 10.
TEST(MinerFormula, AddRaisesLevelUpThenTheQuestWithTheLevelsOfThatPurchase) {
    Miner miner(kData, 0, 2.0, 3.0);
    std::vector<std::int32_t> order;
    auto a = miner.LevelUpEvent().Subscribe([&] { order.push_back(-1); });
    auto b = miner.QuestEvent().Subscribe([&](Miner& which, std::int32_t levels) {
        EXPECT_EQ(&which, &miner);
        order.push_back(levels);
    });
    miner.Add(10);
    EXPECT_EQ(miner.Level(), 10);
    EXPECT_EQ(order, (std::vector<std::int32_t>{-1, 10}));
}

}  // namespace
}  // namespace deepvein

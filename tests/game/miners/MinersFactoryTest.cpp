/*
 * Hires miners in a running game, moves its clock, and compares the gold paid out with the
 * factory's per-second sum. Wire replaces the boosts and equipment with fakes a test can switch. A
 * switch leads to a recompute, the stored sum changes, and the following heartbeats pay it. Tests
 * that use fakes wire them before hiring or subscribing.
 */
#include <gtest/gtest.h>

#include "framework/server/IServer.h"
#include "game/core/Gold.h"
#include "game/miners/MinersFactory.h"
#include "tests/game/support/FakeSource.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using testing::FakeSource;

class MinersFactoryTest : public testing::GameSceneFixture {
protected:
    MinersFactory& Factory() { return GetGame().Get<MinersFactory>(); }
    Gold& GetGold() { return GetGame().Get<Gold>(); }
    // Takes the sources the way the boosts and equipment will hand them over.
    void Wire(MinerSources sources) {
        Factory().PostInitialize(GetGold(), GetGame().Server(), sources);
    }
};

TEST_F(MinersFactoryTest, HiredMinersArePaidOncePerHeartbeatFromTheStoredSum) {
    Miner& first = *Factory().Miners()[0];
    Miner& second = *Factory().Miners()[1];
    first.Add(1);
    second.Add(2);
    const BigValue income = first.Profit() + second.Profit();
    EXPECT_EQ(Factory().MinedPerSecond(), income);
    const BigValue before = GetGold().Amount();
    Advance(3.0);
    // Three seconds give three payouts. The tolerance is relative to the income, because the gold
    // is summed payment by payment and not multiplied once.
    EXPECT_NEAR((GetGold().Amount() - before).ToDouble(), (income * BigValue(3)).ToDouble(),
                income.ToDouble() * 1e-9);
}

TEST_F(MinersFactoryTest, TheSumIsRecomputedOnlyOnLevelsAndSwitches) {
    FakeSource respirator(2), rope(2), other(3);
    MinerSources sources;
    sources.respirator = &respirator;
    sources.rope = &rope;
    Wire(sources);
    int recomputed = 0;
    // Subscribed after Wire, so the count starts at zero whatever the wiring itself recomputes.
    auto counter = Factory().MinedPerSecondEvent().Subscribe([&](BigValue) { ++recomputed; });
    Advance(2.0);  // payouts and ticks alone recompute nothing
    EXPECT_EQ(recomputed, 0);
    Factory().Miners()[0]->Add(1);
    EXPECT_EQ(recomputed, 1);
    // The hire above makes this sum non-zero. With nobody hired, the doubling checks below would
    // hold as 0 = 0 * 2.
    const BigValue idle = Factory().MinedPerSecond();
    respirator.Switch(true);
    EXPECT_EQ(recomputed, 2);
    EXPECT_EQ(Factory().MinedPerSecond(), idle * BigValue(2));
    rope.Switch(true);  // prices only: the sum is recomputed and stays
    EXPECT_EQ(recomputed, 3);
    EXPECT_EQ(Factory().MinedPerSecond(), idle * BigValue(2));
    other.Switch(true);  // a source the miners do not follow
    EXPECT_EQ(recomputed, 3);
}

TEST_F(MinersFactoryTest, UnhiredMinersAddNothingEvenWithMultipliersRunning) {
    FakeSource force(5);
    MinerSources sources;
    sources.minersForce = &force;
    Wire(sources);
    force.Switch(true);
    EXPECT_EQ(Factory().MinedPerSecond(), BigValue(0));
}

TEST_F(MinersFactoryTest, MinersSpeedPaysEveryBonusTicksAndKeepsItsCountWhileIdle) {
    FakeSource speed(25);
    MinerSources sources;
    sources.minersSpeed = &speed;
    Wire(sources);
    Factory().Miners()[0]->Add(1);
    int payouts = 0;
    auto counter = GetGold().StatisticEvent().Subscribe([&](BigValue) { ++payouts; });
    speed.Switch(true);
    Advance(2.0);
    // At 50 ticks a second a bonus of 25 ticks gives 50 / 25 = 2 extra payouts, so two seconds
    // give 2 * (1 + 2) = 6. One is allowed either way for a payout at the edge of the interval.
    EXPECT_NEAR(payouts, 6, 1);  // the heartbeat and two extra payouts a second
    speed.Switch(false);
    payouts = 0;
    Advance(2.0);
    EXPECT_NEAR(payouts, 2, 1);
}

}  // namespace
}  // namespace deepvein

/*
 * Checks that the running game's boosts reach the tap gold, the miners' income, the payouts and
 * the ore. Each test notes a figure before starting a boost and compares it afterwards, with the
 * expected change worked out from the boost's own data instead of fixed numbers. Where time
 * matters, Advance moves the whole game on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/boosts/BoostFactory.h"
#include "game/core/Gold.h"
#include "game/miners/MinersFactory.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// The game's own boosts as the pickaxe, the miners and the ore take them.
class BoostWiringTest : public testing::GameSceneFixture {
protected:
    BoostFactory& Boosts() { return GetGame().Get<BoostFactory>(); }
    const BigValue& TapGold() { return GetGame().Get<PickaxeFactory>().Pickaxe().Profit(); }
    MinersFactory& Miners() { return GetGame().Get<MinersFactory>(); }
};

// The steps build on each other: the 60-second boosts outlast the test, so each factor includes
// those before it. With bonuses 2 and 5 and a tier multiplier of 2, the factors are 2, 10 and 20.
TEST_F(BoostWiringTest, TapBoostsAndTheTapSpeedTierMultiplyTheTapGold) {
    const double base = TapGold().ToDouble();
    const std::int32_t force = Boosts().TapForce().Data().Bonus;
    const std::int32_t legendary = Boosts().TapForceLegendary().Data().Bonus;
    // A bonus of 1 would let the checks below pass without any multiplying.
    ASSERT_GT(force, 1);
    ASSERT_GT(legendary, 1);
    const auto& tiers = Boosts().Catalogue().TapForTimes;
    ASSERT_GE(tiers.size(), 2u);

    struct Step {
        const char* what;
        std::function<void()> start;
        double factor;
    };
    const std::vector<Step> steps = {
        {"tap force", [&] { Boosts().TapForce().Add(60); }, 1.0 * force},
        {"legendary tap force", [&] { Boosts().TapForceLegendary().Add(60); },
         1.0 * force * legendary},
        {"second tap-speed tier",
         [&] {
             // Enough taps that one second's drain leaves the charge above the second tier.
             for (int i = 0; i < tiers[1].Count + tiers[0].Consumption + 1; ++i) {
                 // With Count 5 and Consumption 1 this makes 7 taps, and 7 - 1 = 6 is left after
                 // the drain.
                 Boosts().AddTap();
             }
             // Taps only fill the charge; the tier changes on the heartbeat, so a second has to
             // pass.
             Advance(1.0);
         },
         1.0 * force * legendary * tiers[1].Multiplier},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.start();
        EXPECT_NEAR(TapGold().ToDouble(), base * step.factor, base * step.factor * 1e-9);
    }
}

TEST_F(BoostWiringTest, MinerBoostsMultiplyTheIncome) {
    // Gives the miners an income to multiply; with a base of 0 every factor would match.
    Miners().Miners()[0]->Add(1);
    const double base = Miners().MinedPerSecond().ToDouble();
    const std::int32_t force = Boosts().MinersForce().Data().Bonus;
    const std::int32_t legendary = Boosts().MinersForceLegendary().Data().Bonus;
    Boosts().MinersForce().Add(60);
    EXPECT_DOUBLE_EQ(Miners().MinedPerSecond().ToDouble(), base * force);
    Boosts().MinersForceLegendary().Add(60);
    EXPECT_DOUBLE_EQ(Miners().MinedPerSecond().ToDouble(), base * force * legendary);
}

// The speed boost pays the income once more every Bonus ticks, on top of the heartbeat.
TEST_F(BoostWiringTest, MinersSpeedPaysMoreOftenWhileItRuns) {
    Miners().Miners()[0]->Add(1);
    int payouts = 0;
    auto counter = GetGame().Get<Gold>().StatisticEvent().Subscribe([&](BigValue) { ++payouts; });
    Advance(2.0);
    const int idle = payouts;
    payouts = 0;
    Boosts().MinersSpeed().Add(30);
    Advance(2.0);
    // Two seconds of 50 fixed ticks, one extra payout per Bonus ticks: a Bonus of 25 gives 100 /
    // 25 = 4.
    const int extra = 2 * 50 / Boosts().MinersSpeed().Data().Bonus;
    // Subtracting the idle run of equal length leaves just the boost's payouts; one either way
    // allows for where the window falls between ticks.
    EXPECT_NEAR(payouts - idle, extra, 1);
}

// Auto taps tap the ore, and each tap counts towards the tap-counter shower.
TEST_F(BoostWiringTest, AutoTapsTapTheOreAndCountForTheShower) {
    const std::int32_t before = Boosts().TapCounter();
    const BigValue gold = GetGame().Get<Gold>().Amount();
    Boosts().AutoTaps().Add(30);
    Advance(1.0);
    const int expected = 50 / Boosts().AutoTaps().Data().Bonus;
    // The counter goes back to 0 on the tap after TapMax, so this difference counts the taps only
    // while the counter does not wrap within the second.
    EXPECT_NEAR(Boosts().TapCounter() - before, expected, 1);
    EXPECT_GT(GetGame().Get<Gold>().Amount(), gold);
}

}  // namespace
}  // namespace deepvein

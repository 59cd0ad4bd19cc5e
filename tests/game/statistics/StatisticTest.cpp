// The statistics on the running game: what each source adds, the maxima's rule, the play time's
// heartbeat and the saved form.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/events/Subscription.h"
#include "framework/server/IServer.h"
#include "game/boosts/BoostFactory.h"
#include "game/core/DocumentHandover.h"
#include "game/core/Gold.h"
#include "game/core/SyncData.h"
#include "game/miners/MinersFactory.h"
#include "game/ores/Ore.h"
#include "game/statistics/Statistic.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/core/SyncFixture.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class StatisticTest : public testing::GameSceneFixture {
protected:
    // These helpers look the object up at each call instead of keeping a reference. GetOre throws
    // through At when the scene has no such node.
    Statistic& Stats() { return GetGame().Get<Statistic>(); }
    Gold& GetGold() { return GetGame().Get<Gold>(); }
    Ore& GetOre() { return *At("GameCanvas/Ore").GetComponent<Ore>(); }
};

TEST_F(StatisticTest, EveryAdditionOfGoldCountsInTheMinedSumRewardsToo) {
    GetGold().AddWrapper(BigValue(1000), false);  // a quest's or a shop's reward
    GetGold().Add(BigValue(25), false, false);    // miners
    GetGold().Add(BigValue(5), true, false);      // a caught shower
    // The sum is 1000 + 25 + 5 = 1030, whichever way the gold came in. Only the call whose second
    // argument is true moves the count of caught showers.
    EXPECT_EQ(Stats().TotalMinedGold(), BigValue(1000) + BigValue(25) + BigValue(5));
    EXPECT_EQ(Stats().CatchGolds().Value(), 1);
    EXPECT_EQ(Stats().MaxMinedPerTap(), BigValue(0));  // none of them was a tap
}

TEST_F(StatisticTest, PressesCountAsTapsAndTheBestTapIsKept) {
    // Press answers the node that handled the pointer, so null would mean that something covers
    // the ore or nothing there reacts.
    ASSERT_NE(Press("GameCanvas/Ore"), nullptr);
    ASSERT_NE(Press("GameCanvas/Ore"), nullptr);
    Advance(1.0);  // the floating texts pay the gold
    EXPECT_EQ(Stats().Taps().Value(), 2);
    // A new pickaxe's gold, with the machines that are always on.
    const BigValue perTap = GetGame().Get<PickaxeFactory>().Pickaxe().Profit();
    EXPECT_EQ(Stats().MaxMinedPerTap(), perTap);
    // Both taps pay the same profit, so the total is twice that amount while the best tap stays at
    // a single one.
    EXPECT_EQ(Stats().TotalMinedGold(), perTap * BigValue(2));
}

TEST_F(StatisticTest, AutomaticTapsCountAsTaps) {
    int oreTaps = 0;
    // Counts the taps on the ore itself, independently of the statistic, so that the two can be
    // compared below.
    auto counter = GetOre().TapEvent(EnumTapCounter::Tutorial).Subscribe([&] { ++oreTaps; });
    GetGame().Get<BoostFactory>().AutoTaps().Add(5);
    Advance(2.0);
    EXPECT_GE(oreTaps, 5);  // nobody pressed
    // Compared with the observed taps and not with 5, since the time advanced may allow more than
    // five.
    EXPECT_EQ(Stats().Taps().Value(), oreTaps);
}

TEST_F(StatisticTest, PlayTimeGrowsByOneForEachHeartbeat) {
    int beats = 0;
    auto counter = GetGame().Server().UpdateTimeEvent().Subscribe([&] { ++beats; });
    const std::int64_t before = Stats().PlayTime();
    // Any stretch of 5.5 seconds holds at least five beats of one second, wherever the cycle stood
    // at the start. The growth is then compared with the beats actually counted, so a sixth does
    // no harm.
    Advance(5.5);
    EXPECT_GE(beats, 5);
    EXPECT_EQ(Stats().PlayTime().Value() - before, beats);
}

// One row of the maximum rule: the value loaded from the save, the value offered afterwards and
// the value expected to remain.
struct MaximumCase {
    double stored;
    double offered;
    double kept;
};

// GoogleTest finds this overload through the struct's namespace and uses it to name the case in
// its output. Without it the parameter would be printed as raw bytes.
void PrintTo(const MaximumCase& c, std::ostream* os) {
    *os << c.stored << " offered " << c.offered;
}

// StatisticTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class StatisticMaximum : public StatisticTest, public ::testing::WithParamInterface<MaximumCase> {};

TEST_P(StatisticMaximum, OnlyAStrictlyGreaterValueReplacesTheMaximum) {
    protocol::StatisticSync saved;
    saved.MaxMinedPerSecond = BigValue(GetParam().stored).ToStruct();
    saved.MaxMinedPerTap = BigValue(GetParam().stored).ToStruct();
    // Initialize puts both maxima at the stored value, so the outcome does not depend on what
    // start-up recorded.
    Stats().Initialize(saved);
    Stats().OnMaxMinedPerSecond(BigValue(GetParam().offered));
    Stats().OnMaxMinedPerTap(BigValue(GetParam().offered));
    EXPECT_EQ(Stats().MaxMinedPerSecond(), BigValue(GetParam().kept));
    EXPECT_EQ(Stats().MaxMinedPerTap(), BigValue(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Values, StatisticMaximum,
                         ::testing::Values(MaximumCase{100, 50, 100}, MaximumCase{100, 100, 100},
                                           MaximumCase{100, 100.5, 100.5},
                                           MaximumCase{0, 1e300, 1e300}));

TEST_F(StatisticTest, TheIncomeMaximumFollowsTheMinersIncomeEvent) {
    // The income the miners computed at start-up came before the subscription.
    EXPECT_EQ(Stats().MaxMinedPerSecond(), BigValue(0));
    const auto& factory = GetGame().Get<MinersFactory>();
    // Adding miners raises the income, and the event must carry the new income to the statistic
    // within this call, as no frame follows.
    factory.Miners()[0]->Add(3);
    EXPECT_GT(factory.MinedPerSecond(), BigValue(0));
    EXPECT_EQ(Stats().MaxMinedPerSecond(), factory.MinedPerSecond());
}

class StatisticSectionTest : public testing::SyncFixture {};

TEST_F(StatisticSectionTest, SavedAndLoadedValuesRoundTripThroughTheDocument) {
    protocol::PlayerDocument loaded;
    protocol::StatisticSync& saved = loaded.Statistic;
    saved.TotalMinedGold = BigValue(1.25, 4012).ToStruct();
    // Larger than 32 bits can hold (4294967295 at most), so narrowing the counter anywhere on the
    // way would show.
    saved.Taps = 123456789012;
    saved.MaxMinedPerSecond = BigValue(7.5, 40).ToStruct();
    saved.MaxMinedPerTap = BigValue(3.0, 12).ToStruct();
    // The small counters all differ, so two fields swapped while loading or saving would fail the
    // comparison.
    saved.CatchGolds = 4;
    saved.CompletedQuests = 5;
    saved.ActivatedBoosts = 6;
    saved.ActivatedEquipments = 7;
    saved.ActivatedTimerBonus = 8;
    saved.PlayTime = 86400 * 400;
    SyncData save;
    DocumentHandover::Apply(loaded, GetGame(), save);
    EXPECT_EQ(GetGame().Get<Statistic>().PlayTime().Value(), 86400 * 400);
    EXPECT_EQ(save.GetSync().Statistic, saved);
}

TEST_F(StatisticTest, ACounterAtTheLargestCountStaysThere) {
    protocol::StatisticSync saved;
    // The counter starts at 9223372036854775807. One more tap must leave it there, because signed
    // overflow is undefined behaviour in C++.
    saved.Taps = std::numeric_limits<std::int64_t>::max();
    Stats().Initialize(saved);
    Stats().AddTap();
    EXPECT_EQ(Stats().Taps().Value(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace deepvein

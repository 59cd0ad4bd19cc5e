#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "game/boosts/ActiveBoost.h"
#include "game/boosts/BoostFactory.h"
#include "game/boosts/RewardedBoostBtn.h"
#include "game/boosts/tapbonus/TapBonus.h"
#include "game/popups/PopupFactory.h"
#include "game/screen/GameCanvas.h"
#include "tests/game/boosts/BoostFixture.h"
#include "tests/game/support/AdsTestKit.h"

namespace deepvein {
namespace {

using BoostFactoryTest = testing::BoostFixture;
using testing::SmallCatalogue;

// The timer bonus over its cycle: charge 1, 2, 3; on the next beat the multiplier is on with
// the first active second already counted; down to 0; the beat after switches off and charges 1.
TEST_F(BoostFactoryTest, TheTimerBonusRunsItsCycleSecondBySecond) {
    BoostFactory& factory = Make();
    factory.InitializeCanvas(Canvas());
    int switches = 0, activations = 0;
    auto s1 = factory.TimerBonusEvent().Subscribe([&] { ++switches; });
    auto s2 = factory.StatisticTimerBonusEvent().Subscribe([&] { ++activations; });
    struct Second {
        std::int32_t timerBonus;
        bool active;
        int switches;
        int activations;
        float bar;
    };
    const std::vector<Second> seconds = {
        {1, false, 0, 0, 1.0f / 3}, {2, false, 0, 0, 2.0f / 3}, {3, false, 0, 0, 1.0f},
        {1, true, 1, 1, 1.0f / 2},  {0, true, 1, 1, 0.0f},      {1, false, 2, 1, 1.0f / 3},
        {2, false, 2, 1, 2.0f / 3}, {3, false, 2, 1, 1.0f},     {1, true, 3, 2, 1.0f / 2},
    };
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        _clock.Beat();
        SCOPED_TRACE("second " + std::to_string(i + 1));
        EXPECT_EQ(factory.TimerBonus(), seconds[i].timerBonus);
        EXPECT_EQ(factory.IsMultiplierActive(), seconds[i].active);
        EXPECT_EQ(switches, seconds[i].switches);
        EXPECT_EQ(activations, seconds[i].activations);
        EXPECT_FLOAT_EQ(Canvas().TimeBonusBar().Value(), seconds[i].bar);
        EXPECT_EQ(factory.TimerBonusFactor(), BigValue(seconds[i].active ? 4 : 1));
    }
}

// The four steps of a second run in order: the offer countdown, the timed shower, the timer
// bonus, the tap-speed tier. Seen from the timer bonus's switch, the two before it are done and
// the one after it is not.
TEST_F(BoostFactoryTest, TheSecondsStepsRunInTheirOrder) {
    BoostCatalogue catalogue = SmallCatalogue();
    catalogue.CooldownDefault = 1;
    catalogue.SpawnTimeInterval = {0, 1};  // a timed shower every other second
    testing::LoadVideos();
    BoostFactory& factory = Make(catalogue, {0, 3});  // a full charge from the save
    factory.InitializeCanvas(Canvas());
    for (int i = 0; i < 12; ++i) {
        factory.AddTap();  // fills the counter past its shower: the tap-speed charge is 12
    }
    const float leftBefore = factory.LeftSpawnCount();
    struct Seen {
        std::int32_t cooldown = -1;
        float leftSpawnCount = -1.0f;
        std::int32_t tapForTime = -1;
    } seen;
    auto subscription = factory.TimerBonusEvent().Subscribe([&] {
        seen = {factory.Cooldown(), factory.LeftSpawnCount(),
                factory.TapForTimeCurrent().Multiplier};
    });
    _clock.Beat();
    EXPECT_EQ(seen.cooldown, 0);  // the offer that fell due is on the screen
    EXPECT_NE(Canvas().BoostBar().GetComponentInChildren<RewardedBoostBtn>(), nullptr);
    EXPECT_EQ(seen.leftSpawnCount, leftBefore + 3.0f);
    EXPECT_EQ(seen.tapForTime, 1);
    EXPECT_EQ(factory.TapForTimeCurrent().Multiplier, 3);
    EXPECT_TRUE(factory.IsMultiplierActive());
}

TEST_F(BoostFactoryTest, ASavedChargeAtOrAboveTheDividedChargeTimeActivatesOnTheFirstSecond) {
    struct Case {
        std::int32_t saved;
        bool seismograph;  // divides the charge time 3 by 2, to 1
        bool active;
    };
    for (const Case c : {Case{3, false, true}, Case{7, false, true}, Case{2, false, false},
                         Case{1, true, true}, Case{2, true, true}, Case{0, true, false}}) {
        SCOPED_TRACE(std::to_string(c.saved) + (c.seismograph ? " with seismograph" : ""));
        _seismograph.Switch(false);
        BoostFactory& factory = Make(SmallCatalogue(), {0, c.saved});
        if (c.seismograph) {
            _seismograph.Switch(true);
        }
        EXPECT_EQ(factory.TimerDefault(), c.seismograph ? 1 : 3);
        _clock.Beat();
        EXPECT_EQ(factory.IsMultiplierActive(), c.active);
        factory.GetNode().Destroy();
        Frame();
    }
}

TEST_F(BoostFactoryTest, TheMainScreenAppliesARunningSeismographAndShowsItsPicture) {
    engine::Node* picture = FindNamed(At("GameCanvas"), "SeismographImg");
    ASSERT_NE(picture, nullptr);
    picture->SetActive(false);
    _seismograph.Switch(true);  // running before the factory follows it, as at start-up
    BoostFactory& factory = Make();
    EXPECT_EQ(factory.TimerDefault(), 3);
    factory.InitializeCanvas(Canvas());
    EXPECT_EQ(factory.TimerDefault(), 1);  // 3 / 2
    EXPECT_TRUE(picture->ActiveSelf());
}

// The tier follows the charge only on the heartbeat; equal multipliers are one tier, and the
// current one keeps draining at its own pace.
TEST_F(BoostFactoryTest, TheTapSpeedTierRisesAndDecaysOnTheHeartbeat) {
    BoostFactory& factory = Make();
    int raised = 0;
    auto subscription = factory.TapForTimeEvent().Subscribe([&] { ++raised; });
    struct Second {
        int taps;
        std::int32_t count;  // the charge after the beat
        std::int32_t multiplier;
        int raised;
    };
    // Tiers (Count, Consumption, Multiplier): (0,1,1) (5,1,2) (10,2,3) (15,3,3) (20,4,3).
    const std::vector<Second> seconds = {
        {12, 11, 3, 1},  // 12 - 1: above 10
        {0, 9, 2, 2},    // 11 - 2: back under 10
        {0, 8, 2, 2},    // same multiplier, no event
        {4, 11, 3, 3},   // 12 - 1
        {8, 17, 3, 3},   // 19 - 2: the (15,3,3) tier is the same multiplier, the current stays
        {0, 15, 3, 3},   // still drained by 2, not 3
        {30, 20, 3, 3},  // capped at the last tier's count
        {0, 18, 3, 3},
    };
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        SCOPED_TRACE("second " + std::to_string(i + 1));
        const std::int32_t before = factory.TapForTimeCurrent().Multiplier;
        for (int t = 0; t < seconds[i].taps; ++t) {
            factory.AddTap();
        }
        EXPECT_EQ(factory.TapForTimeCurrent().Multiplier, before);  // taps alone change nothing
        _clock.Beat();
        EXPECT_EQ(factory.TapForTimeCount(), seconds[i].count);
        EXPECT_EQ(factory.TapForTimeCurrent().Multiplier, seconds[i].multiplier);
        EXPECT_EQ(raised, seconds[i].raised);
    }
    for (int i = 0; i < 30 && factory.TapForTimeCount() > 0; ++i) {
        _clock.Beat();
    }
    EXPECT_EQ(factory.TapForTimeCount(), 0);
    EXPECT_EQ(factory.TapForTimeCurrent().Multiplier, 1);
    EXPECT_EQ(factory.TapForTimeFactor(), BigValue(1));
}

TEST_F(BoostFactoryTest, TheTapCounterShowerStartsOnTheTapAfterTheFullCounter) {
    BoostFactory& factory = Make();  // TapMax 3
    factory.InitializeCanvas(Canvas());
    EXPECT_EQ(factory.GetLeftTapBonus(), 4);
    const std::vector<std::int32_t> counters = {1, 2, 3, 0};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        factory.AddTap();
        EXPECT_EQ(factory.TapCounter(), counters[i]);
        EXPECT_FLOAT_EQ(Canvas().TapCounterBar().Value(), counters[i] / 3.0f);
        EXPECT_EQ(factory.LeftSpawnCount(), i < 3 ? 0.0f : 2.0f);
        if (i == 2) {
            EXPECT_EQ(factory.GetLeftTapBonus(), 1);
        }
    }
    EXPECT_EQ(factory.Sync(), (protocol::BoostSync{0, 0}));
}

// A shower drops one bonus per spawn interval on the fixed tick, hides the interface and the
// popups while it falls, and shows them again a bonus's lifetime after the last drop.
TEST_F(BoostFactoryTest, AShowerDropsItsCountOnTheFixedTickAndHidesTheInterface) {
    BoostFactory& factory = Make();
    factory.InitializeCanvas(Canvas());
    for (int i = 0; i < 4; ++i) {
        factory.AddTap();
    }
    EXPECT_FALSE(Visible("GameCanvas/Ui"));
    EXPECT_FALSE(Visible("GameCanvas/BottomBar"));
    EXPECT_FALSE(PopupFactory::Instance()->GetNode().ActiveSelf());
    Advance(0.05);
    EXPECT_EQ(Drops(), 1);  // the first falls on the next tick
    Advance(0.03);
    EXPECT_EQ(Drops(), 1);
    Advance(0.1);
    EXPECT_EQ(Drops(), 2);
    EXPECT_EQ(factory.LeftSpawnCount(), 0.0f);
    TapBonus* last = Canvas().TapCounterSpawn().Children().back()->GetComponent<TapBonus>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Reward(), BigValue(5));  // no miners: the bare reward factor
    EXPECT_FLOAT_EQ(last->GetNode().GetTransform().position.x, 100.0f);
    Advance(last->Lifetime() - 0.1);
    EXPECT_FALSE(Visible("GameCanvas/Ui"));
    Advance(0.2);
    EXPECT_TRUE(Visible("GameCanvas/Ui"));
    EXPECT_TRUE(Visible("GameCanvas/BottomBar"));
    EXPECT_TRUE(PopupFactory::Instance()->GetNode().ActiveSelf());
}

// A second shower while the first is falling adds its count and its reward factor replaces the
// first's; one started during the wait to show the interface leaves that wait as it was.
TEST_F(BoostFactoryTest, ASecondShowerAddsItsCountAndKeepsThePendingShow) {
    BoostCatalogue catalogue = SmallCatalogue();
    catalogue.SpawnTimeInterval = {2, 3};
    BoostFactory& factory = Make(catalogue);
    factory.InitializeCanvas(Canvas());
    for (int i = 0; i < 4; ++i) {
        factory.AddTap();
    }
    Advance(0.05);   // one of two dropped
    _clock.Beat(3);  // the timed shower: 3 more at reward 7
    EXPECT_EQ(factory.LeftSpawnCount(), 4.0f);
    Advance(1.0);  // the last drop falls within 0.5 s, at 0.1 s apart
    EXPECT_EQ(factory.LeftSpawnCount(), 0.0f);
    TapBonus* last = Canvas().TapCounterSpawn().Children().back()->GetComponent<TapBonus>();
    EXPECT_EQ(last->Reward(), BigValue(7));
    const double lifetime = last->Lifetime();
    ASSERT_GT(lifetime, 1.0);

    Advance(lifetime * 0.5);
    for (int i = 0; i < 4; ++i) {
        factory.AddTap();  // another shower while the interface waits to come back
    }
    EXPECT_FALSE(Visible("GameCanvas/Ui"));
    // Past the first show's time, well before a show timed from the second shower.
    Advance(lifetime * 0.5 - 0.4);
    EXPECT_TRUE(Visible("GameCanvas/Ui"));
}

TEST_F(BoostFactoryTest, OnlyALongEnoughPauseOpensTheOfflineEarnings) {
    Make();
    const auto popups = [] { return PopupFactory::Instance()->GetNode().Children().size(); };
    const std::size_t before = popups();
    _clock.Resynchronize(59);
    EXPECT_EQ(popups(), before);
    _clock.Resynchronize(60);
    EXPECT_EQ(popups(), before + 1);
}

}  // namespace
}  // namespace deepvein

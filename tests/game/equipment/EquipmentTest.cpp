/*
 * Tests the timer of a single piece without a scene, driven by a hand-operated clock. A piece is
 * built from a saved timer and the time away, then the clock either beats second by second or
 * reports a lump of time passed, and a recorder notes the events in order. The two paths differ
 * for an idle piece: heartbeats leave it silent, while a resynchronisation makes it report again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/equipment/Equipment.h"
#include "tests/game/support/ManualClock.h"

namespace deepvein {
namespace {

using testing::ManualClock;

EquipmentData Data() {
    EquipmentData data;
    data.Name = "Gloves";
    data.Bonus = 3;
    return data;
}

// What a piece raised, in order: "t<seconds>" for TimerChangeEvent, "switch" for SwitchEvent.
struct Recorder {
    // Both handlers hold the address of this recorder, so it must stay where it was built and not
    // be copied or moved while subscribed.
    explicit Recorder(Equipment& piece)
        : timer(piece.TimerChangeEvent().Subscribe(
              [this](std::int64_t left) { raised.push_back("t" + std::to_string(left)); })),
          switched(piece.SwitchEvent().Subscribe([this] { raised.push_back("switch"); })) {}

    // Declared before the subscriptions, so the list exists before a handler can run and is
    // destroyed after both have been dropped.
    std::vector<std::string> raised;
    engine::Subscription timer;
    engine::Subscription switched;
};

TEST(EquipmentTimer, LoadsTheSavedTimerLessTheTimeAwayNeverBelowZero) {
    struct Case {
        std::int64_t saved, away, timer;
    };
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The limits matter because subtracting first and clamping afterwards would overflow for the
    // smallest value less 900. In the ordinary rows 600 - 900 gives 0 instead of -300, and 600 -
    // 100 leaves 500.
    for (const Case& c : std::vector<Case>{{600, 900, 0},
                                           {600, 600, 0},
                                           {600, 100, 500},
                                           {0, 0, 0},
                                           {0, 50, 0},
                                           {-5, 0, 0},  // a document may hold anything
                                           {kMin, 900, 0},
                                           {kMax, kMax, 0},
                                           {kMax, 1, kMax - 1}}) {
        ManualClock clock;
        Equipment piece(Data(), c.saved, c.away, clock, nullptr);
        EXPECT_EQ(piece.Timer(), c.timer) << c.saved << " - " << c.away;
        EXPECT_EQ(piece.IsRunning(), c.timer > 0);
        EXPECT_EQ(piece.Bonus(), 3);
    }
}

TEST(EquipmentTimer, ALoadedIdlePieceRaisesNothingOnTheHeartbeat) {
    ManualClock clock;
    // The 600 saved seconds are used up by the 900 away, so the piece starts idle. It must not
    // announce at the first beat that it has just run out.
    Equipment piece(Data(), 600, 900, clock, nullptr);
    Recorder recorder(piece);
    clock.Beat(5);
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_EQ(piece.Timer(), 0);
}

TEST(EquipmentTimer, CountsDownOncePerHeartbeatAndSwitchesOffOnceAtZero) {
    ManualClock clock;
    Equipment piece(Data(), 2, 0, clock, nullptr);
    Recorder recorder(piece);
    // Two beats more than the timer holds: the first gives t1, the second t0 and the switch, and
    // the remaining two must add nothing.
    clock.Beat(4);
    EXPECT_EQ(recorder.raised, (std::vector<std::string>{"t1", "t0", "switch"}));
    EXPECT_FALSE(piece.IsRunning());
}

TEST(EquipmentTimer, AResynchronisationTakesTheLumpAndAlwaysRecalculates) {
    struct Case {
        std::int64_t left, delta, timer;
        std::vector<std::string> raised;
    };
    // The lump is taken in one step, so 100 - 40 raises a single t60, and 30 - 40 stops at 0 and
    // switches off. Even a lump of 0 repeats the timer, as the last row shows with t25.
    const std::vector<Case> cases = {
        {100, 40, 60, {"t60"}},       {30, 40, 0, {"t0", "switch"}}, {40, 40, 0, {"t0", "switch"}},
        {0, 40, 0, {"t0", "switch"}},  // already idle: followers hear it again
        {25, 0, 25, {"t25"}},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        Equipment piece(Data(), c.left, 0, clock, nullptr);
        Recorder recorder(piece);
        clock.Resynchronize(c.delta);
        EXPECT_EQ(piece.Timer(), c.timer) << c.left << " - " << c.delta;
        EXPECT_EQ(recorder.raised, c.raised) << c.left << " - " << c.delta;
    }
}

}  // namespace
}  // namespace deepvein

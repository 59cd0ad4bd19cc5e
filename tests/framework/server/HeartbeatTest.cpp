#include <gtest/gtest.h>

#include "framework/server/Heartbeat.h"

namespace deepvein {
namespace {

TEST(HeartbeatTest, BeatsOnceASecondAndCatchesUpAStallOneStepAtATime) {
    Heartbeat heartbeat;
    int beats = 0;
    const engine::Subscription counting = heartbeat.Event().Subscribe([&beats] { ++beats; });
    heartbeat.Start(10.0);
    heartbeat.Step(10.0);
    EXPECT_EQ(beats, 0) << "nothing before the start has passed";
    heartbeat.Step(10.02);
    EXPECT_EQ(beats, 1);
    heartbeat.Step(10.5);
    heartbeat.Step(11.0);
    EXPECT_EQ(beats, 1) << "the next is due a second after the first";
    // A frame stalled for three seconds: one beat a step until the beats are due again.
    for (const double now : {14.0, 14.02, 14.04, 14.06, 14.08}) {
        heartbeat.Step(now);
    }
    EXPECT_EQ(beats, 5);
}

TEST(HeartbeatTest, TimeAwayIsNoneForAnUnstampedOrFutureReading) {
    EXPECT_EQ(TimeAway(1000, 0), 0);
    EXPECT_EQ(TimeAway(1000, 1200), 0);
    EXPECT_EQ(TimeAway(1000, 400), 600);
}

}  // namespace
}  // namespace deepvein

#include <gtest/gtest.h>

#include "framework/server/ServerClock.h"

namespace deepvein {
namespace {

TEST(ServerClockTest, RunsOnRealSecondsFromTheLastServerTime) {
    double real = 50.0;
    ServerClock clock([&real] { return real; });
    clock.Set(1000);
    EXPECT_EQ(clock.Now(), 1000);
    real += 0.9;
    EXPECT_EQ(clock.Now(), 1000);
    real += 41.2;
    EXPECT_EQ(clock.Now(), 1042);
    clock.Set(5000);  // the server's word wins over what was counted
    EXPECT_EQ(clock.Now(), 5000);
}

TEST(ServerClockTest, TheBackgroundIsLeftForTheServerToReport) {
    double real = 0.0;
    ServerClock clock([&real] { return real; });
    clock.Set(1000);
    real += 10.0;
    clock.Pause();
    real += 600.0;
    EXPECT_EQ(clock.Now(), 1010);
    clock.Pause();  // twice is once
    real += 60.0;
    clock.Resume();
    EXPECT_EQ(clock.Now(), 1010);
    real += 5.0;
    EXPECT_EQ(clock.Now(), 1015);

    // An answer while in the background counts from that answer once back.
    clock.Pause();
    real += 100.0;
    clock.Set(2000);
    real += 100.0;
    EXPECT_EQ(clock.Now(), 2000);
    clock.Resume();
    real += 3.0;
    EXPECT_EQ(clock.Now(), 2003);
}

}  // namespace
}  // namespace deepvein

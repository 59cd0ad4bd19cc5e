// The real game on its embedded backend: the clock its saves are stamped with is the server's,
// however little game time the driver has run meanwhile, so the next start's time away is the
// real one.
#include <chrono>
#include <thread>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

class ClockDriveTest : public OnlineGameTest {
protected:
    ClockDriveTest() {
        ::setenv("DEEPVEIN_DEV_EMAIL", "clock@example.com", 1);
        ::setenv("DEEPVEIN_DEV_PASSWORD", "clock password 123", 1);
    }

    static double UnixNow() {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    static double SavedClock(DriverProcess& game) {
        return Ok(game, {{"cmd", "state"}})["state"]["System"]["LocalTime"].get<double>();
    }
};

TEST_F(ClockDriveTest, TheSavedClockKeepsTheServersTimeWhileNoFrameRuns) {
    auto game = Launch();
    ASSERT_TRUE(WaitStarted(*game));
    // Real seconds with the game standing still, as while a player reads the driver's answers.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_NEAR(SavedClock(*game), UnixNow(), 1.5);
    // And many more game seconds than real ones: the clock still keeps the server's time.
    Advance(*game, 120.0);
    EXPECT_NEAR(SavedClock(*game), UnixNow(), 1.5);
    Quit(*game);
}

}  // namespace
}  // namespace deepvein::e2e

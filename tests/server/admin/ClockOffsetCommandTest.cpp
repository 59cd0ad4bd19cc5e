// admin clock-offset: the web API's server time moved for tests that act out time away.

#include <gtest/gtest.h>

#include "server/admin/AdminCommand.h"
#include "server/webapi/GameSettings.h"
#include "tests/server/support/StoreTest.h"

namespace deepvein::backend {
namespace {

using testing::StoreTest;

// Runs the admin clock-offset command on each store and reads its effect back through
// GameSettings, which is handed a fixed time of 1000 so that the expected values are plain sums. A
// new offset replaces the earlier one instead of adding to it: 3600 gives 4600, then -60 gives
// 940, not 4540.
class ClockOffsetCommandTest : public StoreTest {};

TEST_P(ClockOffsetCommandTest, MovesTheServerTimeWithinAYearAndRefusesAnythingElse) {
    auto storage = _store->Open();
    // Built once, before the commands run, so Info has to notice offsets set after its
    // construction.
    const GameSettings settings(*storage);
    std::string output;
    EXPECT_EQ(settings.Info(1000).ServerTime, 1000);
    EXPECT_EQ(RunAdminCommand(*storage, {"admin", "clock-offset", "3600"}, output), 0) << output;
    EXPECT_EQ(settings.Info(1000).ServerTime, 4600);
    for (const char* bad : {"1h", "", "99999999999", "-31708801", "36 00", "+"}) {
        EXPECT_NE(RunAdminCommand(*storage, {"admin", "clock-offset", bad}, output), 0) << bad;
    }
    EXPECT_EQ(settings.Info(1000).ServerTime, 4600);  // a refused value changes nothing
    EXPECT_EQ(RunAdminCommand(*storage, {"admin", "clock-offset", "-60"}, output), 0);
    EXPECT_EQ(settings.Info(1000).ServerTime, 940);
    EXPECT_EQ(RunAdminCommand(*storage, {"admin", "clock-offset", "0"}, output), 0);
    EXPECT_EQ(settings.Info(1000).ServerTime, 1000);
}

DEEPVEIN_ON_EVERY_STORE(ClockOffsetCommandTest);

}  // namespace
}  // namespace deepvein::backend

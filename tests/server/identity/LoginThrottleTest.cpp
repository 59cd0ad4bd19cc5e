#include <gtest/gtest.h>

#include "server/identity/LoginThrottle.h"

namespace deepvein::backend {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

TEST(LoginThrottleTest, FiveFailuresLockTheAccountForAMinute) {
    LoginThrottle throttle;
    const auto start = LoginThrottle::Clock::time_point{} + minutes(100);
    for (int i = 0; i < 4; ++i) {
        throttle.RecordFailure("a@b.org", "10.0.0." + std::to_string(i), start + seconds(i));
    }
    EXPECT_EQ(throttle.RetryAfter("a@b.org", "10.0.0.9", start + seconds(5)).count(), 0);
    throttle.RecordFailure("a@b.org", "10.0.0.9", start + seconds(5));
    EXPECT_GT(throttle.RetryAfter("a@b.org", "10.0.0.9", start + seconds(6)).count(), 0);
    // Another address changes nothing: the lock is the account's.
    EXPECT_GT(throttle.RetryAfter("a@b.org", "10.0.0.77", start + seconds(6)).count(), 0);
    EXPECT_EQ(throttle.RetryAfter("other@b.org", "10.0.0.77", start + seconds(6)).count(), 0);
    EXPECT_EQ(throttle.RetryAfter("a@b.org", "10.0.0.9", start + seconds(66)).count(), 0);
}

TEST(LoginThrottleTest, FailuresOutsideTheWindowDoNotAddUp) {
    LoginThrottle throttle;
    const auto start = LoginThrottle::Clock::time_point{} + minutes(100);
    for (int i = 0; i < 8; ++i) {
        throttle.RecordFailure("a@b.org", "addr" + std::to_string(i), start + seconds(20 * i));
    }
    EXPECT_EQ(throttle.RetryAfter("a@b.org", "x", start + seconds(141)).count(), 0);
}

TEST(LoginThrottleTest, TenFailuresFromOneAddressLockItForTenMinutes) {
    LoginThrottle throttle;
    const auto start = LoginThrottle::Clock::time_point{} + minutes(100);
    for (int i = 0; i < 10; ++i) {
        throttle.RecordFailure("user" + std::to_string(i) + "@b.org", "10.1.1.1",
                               start + seconds(30 * i));
    }
    const auto after = start + seconds(300);
    EXPECT_GT(throttle.RetryAfter("fresh@b.org", "10.1.1.1", after).count(), 0);
    EXPECT_EQ(throttle.RetryAfter("fresh@b.org", "10.1.1.2", after).count(), 0);
    EXPECT_EQ(throttle.RetryAfter("fresh@b.org", "10.1.1.1", start + minutes(15)).count(), 0);
}

TEST(LoginThrottleTest, SuccessClearsTheAccountsFailures) {
    LoginThrottle throttle;
    const auto now = LoginThrottle::Clock::time_point{} + minutes(100);
    for (int i = 0; i < 4; ++i) {
        throttle.RecordFailure("a@b.org", "x", now);
    }
    throttle.RecordSuccess("a@b.org");
    throttle.RecordFailure("a@b.org", "x", now);
    EXPECT_EQ(throttle.RetryAfter("a@b.org", "y", now).count(), 0);
}

}  // namespace
}  // namespace deepvein::backend

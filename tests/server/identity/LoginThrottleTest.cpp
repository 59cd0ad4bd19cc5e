/*
 * Drives the sign-in and account-creation limits by recording failures, successes and creations at
 * chosen moments, then asking whether an account or address must wait. The fixture's clock stands
 * still until At moves it, so minutes pass without sleeping. A new fixture for each test means
 * that no counts carry over.
 */
#include <gtest/gtest.h>

#include "server/identity/LoginThrottle.h"
#include "server/identity/MemoryThrottle.h"

namespace deepvein::backend {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// The sign-in rules on an in-memory throttle whose clock the test moves.
class LoginThrottleTest : public ::testing::Test {
protected:
    static constexpr std::size_t kAccountsPerHour = 3;

    // The offset is from kStart, not from the last call, so successive calls do not add up.
    void At(MemoryThrottle::Clock::duration sinceStart) { _now = kStart + sinceStart; }
    bool Locked(const std::string& account, const std::string& address) {
        return _throttle.RetryAfter(account, address).count() > 0;
    }

    static constexpr auto kStart = MemoryThrottle::Clock::time_point{} + minutes(100);
    MemoryThrottle::Clock::time_point _now = kStart;
    // The order of these members matters: the clock reads _now, and _throttle is built on _memory,
    // so each is declared after what it needs.
    MemoryThrottle _memory{[this] { return _now; }};
    LoginThrottle _throttle{_memory, kAccountsPerHour};
};

TEST_F(LoginThrottleTest, FiveFailuresLockTheAccountForAMinute) {
    // The addresses differ, so only the account's count grows towards a lock.
    for (int i = 0; i < 4; ++i) {
        At(seconds(i));
        _throttle.RecordFailure("a@b.org", "10.0.0." + std::to_string(i));
    }
    At(seconds(5));
    EXPECT_FALSE(Locked("a@b.org", "10.0.0.9"));
    _throttle.RecordFailure("a@b.org", "10.0.0.9");
    At(seconds(6));
    EXPECT_TRUE(Locked("a@b.org", "10.0.0.9"));
    // Another address changes nothing: the lock is the account's.
    EXPECT_TRUE(Locked("a@b.org", "10.0.0.77"));
    EXPECT_FALSE(Locked("other@b.org", "10.0.0.77"));
    // The fifth failure came at 5 s, so its one-minute lock is over by 65 s.
    At(seconds(66));
    EXPECT_FALSE(Locked("a@b.org", "10.0.0.9"));
}

TEST_F(LoginThrottleTest, FailuresOutsideTheWindowDoNotAddUp) {
    // Eight failures 20 s apart: any five in a row span 80 s, more than the account's window
    // holds.
    for (int i = 0; i < 8; ++i) {
        At(seconds(20 * i));
        _throttle.RecordFailure("a@b.org", "addr" + std::to_string(i));
    }
    At(seconds(141));
    EXPECT_FALSE(Locked("a@b.org", "x"));
}

TEST_F(LoginThrottleTest, TenFailuresFromOneAddressLockItForTenMinutes) {
    // The accounts differ, so only the address's count grows. The tenth failure comes at 270 s,
    // which puts the lock's end at 870 s, between the checks at 300 s and 900 s.
    for (int i = 0; i < 10; ++i) {
        At(seconds(30 * i));
        _throttle.RecordFailure("user" + std::to_string(i) + "@b.org", "10.1.1.1");
    }
    At(seconds(300));
    EXPECT_TRUE(Locked("fresh@b.org", "10.1.1.1"));
    EXPECT_FALSE(Locked("fresh@b.org", "10.1.1.2"));
    At(minutes(15));
    EXPECT_FALSE(Locked("fresh@b.org", "10.1.1.1"));
}

TEST_F(LoginThrottleTest, SuccessClearsTheAccountsFailures) {
    for (int i = 0; i < 4; ++i) {
        _throttle.RecordFailure("a@b.org", "x");
    }
    _throttle.RecordSuccess("a@b.org");
    // Had the first four not been cleared, this would be the fifth failure and lock the account.
    _throttle.RecordFailure("a@b.org", "x");
    EXPECT_FALSE(Locked("a@b.org", "y"));
}

TEST_F(LoginThrottleTest, AnAddressCreatesTheSetNumberOfAccountsPerHour) {
    for (std::size_t i = 0; i < kAccountsPerHour; ++i) {
        At(minutes(static_cast<int>(i)));
        EXPECT_TRUE(_throttle.RecordCreation("10.2.2.2")) << i;
    }
    // The creations came at minutes 0, 1 and 2 and the clock still stands at 2, so nearly the
    // whole hour is left to wait. Minute 63 is more than an hour after the last of them.
    EXPECT_FALSE(_throttle.RecordCreation("10.2.2.2"));
    EXPECT_GT(_throttle.CreationRetryAfter("10.2.2.2"), minutes(50));
    EXPECT_TRUE(_throttle.RecordCreation("10.2.2.3"));
    // Creating is not signing in: the address may still sign in to existing accounts.
    EXPECT_FALSE(Locked("a@b.org", "10.2.2.2"));
    At(minutes(63));
    EXPECT_TRUE(_throttle.RecordCreation("10.2.2.2"));
}

}  // namespace
}  // namespace deepvein::backend

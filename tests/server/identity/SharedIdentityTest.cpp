// The throttle and revocation contracts on both implementations, and what only the Redis ones
// promise: two servers' instances share one count and one set of revoked sign-ins.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/identity/MemoryRevocations.h"
#include "server/identity/MemoryThrottle.h"
#include "server/identity/RedisRevocations.h"
#include "server/identity/RedisThrottle.h"
#include "tests/server/support/TestRedis.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;

// Ten records within 60 s, then a lock of 60 s. The name keeps this rule's counts apart from those
// of other rules.
constexpr ThrottleRule kRule{"test", 10, 60s, 60s};

enum class Kind { Memory, Redis };

// Holds both implementations to the same behaviour: the tests see only the Throttle interface, and
// the parameter decides in SetUp what stands behind it.
class ThrottleContractTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Memory) {
            _throttle = std::make_unique<MemoryThrottle>();
            return;
        }
        const auto url = testing::TestRedisUrl();
        // GTEST_SKIP returns from SetUp, so the empty url is not read below, and the test body
        // does not run.
        if (!url) {
            GTEST_SKIP() << "no test Redis (the server_redis_suite test runs these)";
        }
        _redis = std::make_unique<RedisClient>(ParseRedisUrl(*url));
        _throttle = std::make_unique<RedisThrottle>(*_redis);
    }

    // Declared before _throttle and so destroyed after it, since the Redis throttle works through
    // this client. It stays null for the memory kind.
    std::unique_ptr<RedisClient> _redis;
    std::unique_ptr<Throttle> _throttle;
};

TEST_P(ThrottleContractTest, ABurstFromManyThreadsGetsExactlyTheLimit) {
    std::atomic<int> admitted{0};
    std::vector<std::thread> threads;
    // 32 threads with 4 tries each make 128 attempts at 10 places. If checking and raising the
    // count were separate steps, two threads could both take the last place.
    for (int t = 0; t < 32; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 4; ++i) {
                admitted += _throttle->Record(kRule, "10.0.0.1") ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(admitted.load(), 10);
    const auto wait = _throttle->RetryAfter(kRule, "10.0.0.1");
    // The lock began a moment ago, so slightly less than 60 s is left; the 5 s below that are
    // slack for a slow run.
    EXPECT_GT(wait, 55s);
    EXPECT_LE(wait, 60s);
    // Neither another key under this rule nor the same key under another rule shares the lock.
    EXPECT_EQ(_throttle->RetryAfter(kRule, "10.0.0.2"), 0ms);
    EXPECT_EQ(_throttle->RetryAfter({"other", 10, 60s, 60s}, "10.0.0.1"), 0ms);
}

TEST_P(ThrottleContractTest, ClearForgetsTheCountButNotALock) {
    // Nine is one short of the limit. After Clear the next record counts as the first; otherwise
    // it would be the tenth and start a lock.
    for (int i = 0; i < 9; ++i) {
        _throttle->Record(kRule, "a@b.org");
    }
    _throttle->Clear(kRule, "a@b.org");
    EXPECT_TRUE(_throttle->Record(kRule, "a@b.org"));
    EXPECT_EQ(_throttle->RetryAfter(kRule, "a@b.org"), 0ms);
    const ThrottleRule once{"once", 1, 60s, 60s};
    // With a limit of one, the first record is admitted and starts the lock at once.
    _throttle->Record(once, "a@b.org");
    _throttle->Clear(once, "a@b.org");
    EXPECT_GT(_throttle->RetryAfter(once, "a@b.org"), 0ms);
}

TEST_P(ThrottleContractTest, ALockEnds) {
    const ThrottleRule brief{"brief", 1, 60s, 200ms};
    EXPECT_TRUE(_throttle->Record(brief, "k"));
    EXPECT_FALSE(_throttle->Record(brief, "k"));
    // Polls until the lock ends, with 5 s as the upper bound, so that a slow machine does not fail
    // the test. The window is still 60 s, so the record admitted afterwards shows that the old
    // count does not outlive the lock.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (_throttle->RetryAfter(brief, "k") > 0ms && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(_throttle->Record(brief, "k"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThrottleContractTest, ::testing::Values(Kind::Memory, Kind::Redis),
                         [](const auto& info) {
                             return info.param == Kind::Memory ? "Memory" : "Redis";
                         });

class RedisSharedIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto url = testing::TestRedisUrl();
        if (!url) {
            GTEST_SKIP() << "no test Redis (the server_redis_suite test runs these)";
        }
        // Two servers: a connection each, on one Redis.
        _redisA = std::make_unique<RedisClient>(ParseRedisUrl(*url));
        _redisB = std::make_unique<RedisClient>(ParseRedisUrl(*url));
    }

    std::unique_ptr<RedisClient> _redisA;
    std::unique_ptr<RedisClient> _redisB;
};

TEST_F(RedisSharedIdentityTest, FailuresOnTwoServersAddUp) {
    RedisThrottle a(*_redisA);
    RedisThrottle b(*_redisB);
    // Server a takes five and b takes four, so both together stand one short of the limit.
    for (int i = 0; i < 9; ++i) {
        (i % 2 == 0 ? a : b).Record(kRule, "a@b.org");
    }
    EXPECT_EQ(a.RetryAfter(kRule, "a@b.org"), 0ms);
    // The tenth record goes through b, yet a must report the lock too.
    b.Record(kRule, "a@b.org");
    EXPECT_GT(a.RetryAfter(kRule, "a@b.org"), 0ms);
    EXPECT_GT(b.RetryAfter(kRule, "a@b.org"), 0ms);
}

TEST_F(RedisSharedIdentityTest, ARevocationOnOneServerHoldsOnTheOtherWithinASecond) {
    // The moment is passed in as a number, so expiry needs no waiting. Only the spread from one
    // server to the other takes real time.
    const std::int64_t now = 1'000'000;
    RedisRevocations a(*_redisA, 900, 50ms);
    {
        // This instance exists before the revocation, so it has to learn of it while running, and
        // gets a second to do so.
        RedisRevocations early(*_redisB, 900, 50ms);
        a.Revoke("family-1", now + 900);
        EXPECT_TRUE(a.IsRevoked("family-1", now)) << "at once where it was revoked";
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (!early.IsRevoked("family-1", now) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(early.IsRevoked("family-1", now));
        EXPECT_FALSE(early.IsRevoked("family-2", now));
    }
    // A server starting later reads what is there.
    RedisRevocations late(*_redisB, 900, 50ms);
    // No polling here: the revocation must be known as soon as the constructor returns.
    EXPECT_TRUE(late.IsRevoked("family-1", now));
}

TEST(MemoryRevocationsTest, ARevocationEndsWithItsSessions) {
    MemoryRevocations revocations;
    revocations.Revoke("f", 100);
    EXPECT_TRUE(revocations.IsRevoked("f", 99));
    // The end is exclusive: at 100 the entry no longer counts. The token signer likewise refuses a
    // token at its expiry moment, so no gap opens between the two.
    EXPECT_FALSE(revocations.IsRevoked("f", 100));
    EXPECT_FALSE(revocations.IsRevoked("g", 0));
}

}  // namespace
}  // namespace deepvein::backend

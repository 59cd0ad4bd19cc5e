// The hashing pool admits a job only while the queue's wait stays within bounds.

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "server/identity/PasswordHashPool.h"

namespace deepvein::backend {
namespace {

TEST(PasswordHashPoolTest, RefusesAJobThatWouldWaitTooLong) {
    // One thread, a long queue, 100 ms of waiting; before any job ends the pool reckons on
    // 50 ms a job, so three may wait behind the running one.
    PasswordHashPool pool({1, 100, std::chrono::milliseconds(100)});
    std::promise<void> started;
    std::promise<void> release;
    ASSERT_TRUE(pool.TrySubmit([&, gate = release.get_future().share()] {
        started.set_value();
        gate.wait();
    }));
    started.get_future().wait();

    std::atomic<int> ran{0};
    int admitted = 0;
    while (pool.TrySubmit([&] { ++ran; })) {
        ASSERT_LT(++admitted, 100);
    }
    EXPECT_EQ(admitted, 3);
    EXPECT_GE(pool.RetryAfter().count(), 1);

    release.set_value();
    while (ran.load() < admitted) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(pool.TrySubmit([&] { ++ran; }));
}

}  // namespace
}  // namespace deepvein::backend

// Sign-ins hash on a pool of their own: a burst queues there, or is told to come back, and the
// other routes are served meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::StoreKind;
using testing::TestServer;
using testing::TestStore;

class PasswordPoolTest : public ::testing::Test {
protected:
    // One hashing thread at the real cost, two workers for everything else; only the queue's
    // length refuses, however slow this machine hashes.
    ServerConfig Config(std::size_t queue) const {
        ServerConfig config = _store->Config();
        config.Threads = 2;
        config.Identity.Cost = PasswordCost::Standard();
        config.PasswordPool = {1, queue, std::chrono::minutes(1)};
        return config;
    }

    // `count` sign-ins of new accounts at once; each status lands in `statuses`.
    static std::vector<std::thread> Burst(TestServer& server, int count, std::vector<int>& statuses,
                                          std::vector<std::string>& retryAfter,
                                          std::atomic<int>& finished) {
        statuses.assign(static_cast<std::size_t>(count), 0);
        retryAfter.assign(static_cast<std::size_t>(count), "");
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                const auto answer = server.Client().Post(
                    "/identity/v1/accounts:signIn",
                    {{"email", "p" + std::to_string(i) + "@b.org"}, {"password", "correct horse"}});
                statuses[static_cast<std::size_t>(i)] = answer.Status;
                if (auto it = answer.Headers.find("retry-after"); it != answer.Headers.end()) {
                    retryAfter[static_cast<std::size_t>(i)] = it->second;
                }
                ++finished;
            });
        }
        return threads;
    }

    std::unique_ptr<TestStore> _store = TestStore::Create(StoreKind::Sqlite);
};

TEST_F(PasswordPoolTest, AFullQueueAnswers503WithRetryAfter) {
    TestServer server(Config(1));
    std::vector<int> statuses;
    std::vector<std::string> retryAfter;
    std::atomic<int> finished{0};
    for (auto& thread : Burst(server, 12, statuses, retryAfter, finished)) {
        thread.join();
    }
    int accepted = 0;
    int refused = 0;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] == 200) {
            ++accepted;
        } else {
            EXPECT_EQ(statuses[i], 503);
            EXPECT_GE(std::stoi(retryAfter[i]), 1);
            ++refused;
        }
    }
    EXPECT_GE(accepted, 1);
    EXPECT_GE(refused, 1);
}

TEST_F(PasswordPoolTest, OtherRoutesDoNotWaitBehindHashing) {
    TestServer server(Config(64));
    std::vector<int> statuses;
    std::vector<std::string> retryAfter;
    std::atomic<int> finished{0};
    auto threads = Burst(server, 16, statuses, retryAfter, finished);
    while (finished.load() == 0) {
        std::this_thread::yield();
    }
    // Fifteen hashes are queued on one thread; had they the workers, this would wait for them.
    EXPECT_EQ(server.Client().Get("/healthz").Status, 200);
    EXPECT_LT(finished.load(), 12);
    for (auto& thread : threads) {
        thread.join();
    }
    for (int status : statuses) {
        EXPECT_EQ(status, 200);
    }
}

}  // namespace
}  // namespace deepvein::backend

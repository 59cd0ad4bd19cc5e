#pragma once

// Fills the leaderboards from the store on a thread of its own, so the server listens at once
// and serves sign-ins, loads and saves while a million players load; until then leaderboard
// queries and /healthz answer 503 "starting". A failed read is retried; destroying the loader
// stops it early.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/leaderboard/LeaderboardIndex.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class LeaderboardLoader {
public:
    LeaderboardLoader(Storage& storage, LeaderboardIndex& index);
    ~LeaderboardLoader();
    LeaderboardLoader(const LeaderboardLoader&) = delete;
    LeaderboardLoader& operator=(const LeaderboardLoader&) = delete;

    // True once the index is loaded, waiting at most `timeout` for it.
    bool WaitUntilLoaded(std::chrono::milliseconds timeout);

private:
    void Run();

    Storage& _storage;
    LeaderboardIndex& _index;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _loaded = false;
    std::thread _thread;
};

}  // namespace deepvein::backend

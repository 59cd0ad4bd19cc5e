#pragma once

// Keeps the shared Redis boards trustworthy on a thread of its own: at start and then every
// `interval` it asks whether they need a rebuild (missing, built on another primary before a
// failover or restart, or missing a save that could not reach Redis) and rebuilds them from the
// store, unless another server is already at it. The server listens and serves sign-ins, loads
// and saves meanwhile; board queries answer 503 "starting" only while Redis holds no boards at all.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/leaderboard/RedisLeaderboards.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class SharedBoardsKeeper {
public:
    SharedBoardsKeeper(Storage& storage, RedisLeaderboards& boards,
                       std::chrono::milliseconds interval);
    ~SharedBoardsKeeper();
    SharedBoardsKeeper(const SharedBoardsKeeper&) = delete;
    SharedBoardsKeeper& operator=(const SharedBoardsKeeper&) = delete;

    // True once the boards are built and current, waiting at most `timeout`.
    bool WaitUntilBuilt(std::chrono::milliseconds timeout);

private:
    void Run();
    // One look, and a rebuild when it is needed.
    void Step();

    Storage& _storage;
    RedisLeaderboards& _boards;
    std::chrono::milliseconds _interval;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stopping = false;
    bool _built = false;
    bool _failing = false;  // keeper thread only: a failure is logged once until it passes
    std::thread _thread;
};

}  // namespace deepvein::backend

/*
 * Checks the shared boards on a private thread, sleeps for the interval and repeats until
 * destruction. One mutex guards the flags, and one condition variable both cuts that sleep short
 * and wakes callers waiting for a build.
 */
#include "server/host/SharedBoardsKeeper.h"

#include "server/observe/ServerLog.h"

namespace deepvein::backend {

// `_thread` is declared last, so the mutex, condition variable and flags exist before Run can
// touch them.
SharedBoardsKeeper::SharedBoardsKeeper(Storage& storage, RedisLeaderboards& boards,
                                       std::chrono::milliseconds interval)
    : _storage(storage), _boards(boards), _interval(interval), _thread([this] { Run(); }) {}

SharedBoardsKeeper::~SharedBoardsKeeper() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

bool SharedBoardsKeeper::WaitUntilBuilt(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return _built; });
}

void SharedBoardsKeeper::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // Step locks `_mutex` itself, so holding it here would deadlock.
        lock.unlock();
        Step();
        lock.lock();
        _changed.wait_for(lock, _interval, [this] { return _stopping; });
    }
}

void SharedBoardsKeeper::Step() {
    try {
        if (_boards.NeedsRebuild()) {
            Storage& storage = _storage;  // the rebuild logs what it took
            _boards.Rebuild(
                [&storage](const auto& visit) { storage.ForEachLeaderboardEntry(visit); });
        }
        // When a call above or this one throws, `_built` keeps its last value, so an outage does
        // not undo an earlier success.
        const bool built = _boards.Built();
        if (_failing) {
            ServerLog::Info("shared leaderboards: Redis answers again");
            _failing = false;
        }
        {
            std::lock_guard lock(_mutex);
            _built = built;
        }
        _changed.notify_all();
    } catch (const std::exception& failure) {
        if (!_failing) {
            ServerLog::Warning(std::string("shared leaderboards: cannot check or rebuild them: ") +
                               failure.what());
            _failing = true;
        }
    }
}

}  // namespace deepvein::backend

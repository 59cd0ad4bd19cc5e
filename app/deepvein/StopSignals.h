#pragma once

// SIGINT and SIGTERM ask the game to save and quit, in a window or headless, driven or not.
// One thread of its own takes them (they are blocked everywhere else), so nothing runs inside a
// signal handler: it marks the request, which the main thread reads once a frame, and ends the
// standard input, where a driven run may be waiting for its next command. A second signal ends
// the program at once; the save journal already holds what was sent last.

#include <pthread.h>

#include <atomic>
#include <memory>
#include <thread>

namespace deepvein {

class StopSignals {
public:
    // Before any other thread starts: threads inherit the blocked signals from this one.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Requested() const { return _requested->load(); }

private:
    std::shared_ptr<std::atomic<bool>> _requested = std::make_shared<std::atomic<bool>>(false);
    pthread_t _main = pthread_self();
    std::thread _watcher;
};

}  // namespace deepvein

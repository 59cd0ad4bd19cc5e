#pragma once

// Where sign-ins hash passwords: a few threads of their own and a bounded queue, so a burst of
// sign-ins waits here (or is told to come back later) instead of taking the threads that serve
// saves, loads and leaderboards, and hashing never holds more than Threads() hashes' memory.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace deepvein::backend {

struct PasswordPoolSettings {
    unsigned Threads = 0;        // 0: a quarter of the cores, 2 to 4
    std::size_t QueueLimit = 0;  // jobs waiting for a thread; 0: 64 per thread
    // A job that would wait longer than this at the recent pace is refused instead, so a burst
    // beyond what the machine hashes is told to come back rather than left waiting.
    std::chrono::milliseconds MaxWait{1000};
};

class PasswordHashPool {
public:
    explicit PasswordHashPool(PasswordPoolSettings settings);
    // Lets the running jobs finish; queued ones are dropped unrun.
    ~PasswordHashPool();
    PasswordHashPool(const PasswordHashPool&) = delete;
    PasswordHashPool& operator=(const PasswordHashPool&) = delete;

    // Queues `job` for a pool thread; false, with `job` dropped, when the queue is full or
    // the job would wait longer than MaxWait.
    bool TrySubmit(std::function<void()> job);

    // How long a refused caller should wait: the queued work at the recent pace, 1 to 30 s.
    std::chrono::seconds RetryAfter() const;

    unsigned Threads() const { return static_cast<unsigned>(_threads.size()); }

private:
    void Run();
    // The queued work's time at the recent pace; under the lock.
    double QueuedSeconds(std::size_t jobs) const;

    std::size_t _queueLimit = 0;
    double _maxWaitSeconds = 0.0;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    double _jobSeconds = 0.05;  // running mean of a job's time
    std::vector<std::thread> _threads;
};

}  // namespace deepvein::backend

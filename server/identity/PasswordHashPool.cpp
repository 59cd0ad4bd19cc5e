/*
 * Runs jobs on a fixed set of threads behind a bounded queue and refuses those that would wait too
 * long. TrySubmit queues a job and wakes a thread; Run takes the oldest, runs it outside the lock
 * and feeds its duration into _jobSeconds. QueuedSeconds turns that mean into the wait which
 * TrySubmit and RetryAfter go by.
 */
#include "server/identity/PasswordHashPool.h"

#include <algorithm>
#include <cmath>

namespace deepvein::backend {
namespace {

unsigned DefaultThreads() {
    // hardware_concurrency may be 0 when unknown, which still gives 2 threads; 12 cores give 3.
    return std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u);
}

}  // namespace

PasswordHashPool::PasswordHashPool(PasswordPoolSettings settings) {
    const unsigned threads = settings.Threads != 0 ? settings.Threads : DefaultThreads();
    _queueLimit = settings.QueueLimit != 0 ? settings.QueueLimit : 64 * std::size_t{threads};
    _maxWaitSeconds = std::chrono::duration<double>(settings.MaxWait).count();
    for (unsigned i = 0; i < threads; ++i) {
        _threads.emplace_back([this] { Run(); });
    }
}

PasswordHashPool::~PasswordHashPool() {
    // Holds the unrun jobs until the threads have joined, so what they captured is destroyed
    // without the mutex held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_queue);
    }
    _wake.notify_all();
    for (auto& thread : _threads) {
        thread.join();
    }
}

bool PasswordHashPool::TrySubmit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping || _queue.size() >= _queueLimit ||
            QueuedSeconds(_queue.size() + 1) > _maxWaitSeconds) {
            return false;
        }
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
    return true;
}

// With 4 threads and a mean of 0.05 s, 4 jobs give 0 s, 5 give 0.05 s and 9 give 0.1 s.
double PasswordHashPool::QueuedSeconds(std::size_t jobs) const {
    const std::size_t threads = _threads.size();
    // Jobs start in turns of `threads`: the last of `jobs` waits for the turns before its own.
    return static_cast<double>((jobs + threads - 1) / threads - 1) * _jobSeconds;
}

std::chrono::seconds PasswordHashPool::RetryAfter() const {
    std::lock_guard lock(_mutex);
    const double seconds = QueuedSeconds(_queue.size() + 1);
    return std::chrono::seconds(std::clamp<long>(std::lround(std::ceil(seconds)), 1, 30));
}

void PasswordHashPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // The wait ends with an empty queue only when stopping.
            if (_queue.empty()) {
                return;
            }
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        const auto start = std::chrono::steady_clock::now();
        // A job must not throw: an exception leaving the thread function would terminate the
        // process.
        job();
        job = nullptr;  // what it holds goes now, not when the next job comes
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard lock(_mutex);
        // Moves the mean a sixteenth of the way to the new time: from 0.05 s, a job of 0.21 s
        // makes it 0.06 s.
        _jobSeconds += (seconds - _jobSeconds) / 16;
    }
}

}  // namespace deepvein::backend

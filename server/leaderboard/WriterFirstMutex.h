#pragma once

// A shared mutex that lets a waiting writer in before new readers. std::shared_mutex (glibc's
// default rwlock) keeps admitting readers while any hold it, so a steady stream of leaderboard
// answers could hold off a save's index update indefinitely.

#include <pthread.h>

namespace deepvein::backend {

class WriterFirstMutex {
public:
    WriterFirstMutex();
    ~WriterFirstMutex();
    WriterFirstMutex(const WriterFirstMutex&) = delete;
    WriterFirstMutex& operator=(const WriterFirstMutex&) = delete;

    // For std::unique_lock and std::shared_lock.
    void lock();
    void unlock();
    void lock_shared();
    void unlock_shared();

private:
    pthread_rwlock_t _lock{};
};

}  // namespace deepvein::backend

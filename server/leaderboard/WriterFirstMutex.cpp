/*
 * Wraps a pthread read-write lock set up to favour writers, mapping each lock and unlock call onto
 * one pthread call so the standard lock guards can use it.
 */
#include "server/leaderboard/WriterFirstMutex.h"

#include <cassert>

namespace deepvein::backend {

WriterFirstMutex::WriterFirstMutex() {
    pthread_rwlockattr_t attributes;
    pthread_rwlockattr_init(&attributes);
    // The non-recursive kind is the one glibc honours: readers queue behind a waiting writer.
    pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    [[maybe_unused]] const int result = pthread_rwlock_init(&_lock, &attributes);
    assert(result == 0);
    pthread_rwlockattr_destroy(&attributes);
}

WriterFirstMutex::~WriterFirstMutex() {
    pthread_rwlock_destroy(&_lock);
}

void WriterFirstMutex::lock() {
    [[maybe_unused]] const int result = pthread_rwlock_wrlock(&_lock);
    assert(result == 0);
}

void WriterFirstMutex::unlock() {
    pthread_rwlock_unlock(&_lock);
}

// A thread that already holds the shared lock must not take it again: if a writer queued in
// between, the second call would wait for the writer and the writer for the first hold.
void WriterFirstMutex::lock_shared() {
    [[maybe_unused]] const int result = pthread_rwlock_rdlock(&_lock);
    assert(result == 0);
}

void WriterFirstMutex::unlock_shared() {
    pthread_rwlock_unlock(&_lock);
}

}  // namespace deepvein::backend

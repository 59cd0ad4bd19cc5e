#pragma once

// Tells whether other processes have a SQLite store open: each open store holds a shared
// flock on "<file>.lock" (beside the database, never the database itself, whose POSIX locks
// SQLite owns), and a restore asks to make it exclusive.

#include <string>

namespace deepvein::backend {

class StoreLock {
public:
    // Creates the lock file (mode 0600) when absent and takes the shared lock.
    explicit StoreLock(const std::string& databasePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Turns the shared lock exclusive without waiting; false while anyone else holds it.
    bool TryExclusive();
    void BackToShared();

private:
    int _fd = -1;
};

}  // namespace deepvein::backend

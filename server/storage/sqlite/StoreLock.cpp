/*
 * Keeps a flock on the lock file from construction to destruction; TryExclusive attempts the
 * upgrade and returns to shared when refused, while after a success the lock stays exclusive until
 * BackToShared.
 */
#include "server/storage/sqlite/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/storage/Storage.h"

namespace deepvein::backend {

StoreLock::StoreLock(const std::string& databasePath) {
    const std::string path = databasePath + ".lock";
    // O_CLOEXEC closes the descriptor in an exec'd child, which would otherwise keep the lock
    // held.
    _fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_fd < 0) {
        throw StorageError("sqlite: cannot open " + path + ": " + std::strerror(errno));
    }
    int rc = 0;
    do {
        rc = flock(_fd, LOCK_SH);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(_fd);
        throw StorageError("sqlite: cannot lock " + path + ": " + std::strerror(error));
    }
}

StoreLock::~StoreLock() {
    close(_fd);
}

bool StoreLock::TryExclusive() {
    if (flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    // A refused conversion may have dropped the shared lock on the way.
    BackToShared();
    return false;
}

void StoreLock::BackToShared() {
    flock(_fd, LOCK_SH);
}

}  // namespace deepvein::backend

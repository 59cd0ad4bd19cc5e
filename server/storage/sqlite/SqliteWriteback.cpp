/*
 * Runs a background thread that, from construction to destruction, reopens the WAL and the
 * database by path every 250 ms and hands both to the kernel for writing; outside Linux the rounds
 * do nothing.
 */
#include "server/storage/sqlite/SqliteWriteback.h"

#include <chrono>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace deepvein::backend {
namespace {

// Begins writing out the file's dirty pages; a file not there (yet) is skipped.
void StartWriting([[maybe_unused]] const std::string& file) {
#if defined(__linux__)
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
#endif
}

}  // namespace

SqliteWriteback::SqliteWriteback(std::string databasePath)
    : _path(std::move(databasePath)), _thread([this] { Loop(); }) {}

SqliteWriteback::~SqliteWriteback() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stop.notify_one();
    _thread.join();
}

void SqliteWriteback::Loop() {
    std::unique_lock lock(_mutex);
    while (!_stop.wait_for(lock, std::chrono::milliseconds(250), [this] { return _stopping; })) {
        // Released during the file calls, so the destructor can set the stop flag without waiting
        // for them.
        lock.unlock();
        StartWriting(_path + "-wal");
        StartWriting(_path);
        lock.lock();
    }
}

}  // namespace deepvein::backend

/*
 * Hands file changes from callers to one worker thread through a single slot guarded by _mutex.
 * Submit overwrites the slot and wakes Run, which empties it and does the disk work unlocked;
 * Flush waits until the slot is empty and no change is being applied.
 */
#include "engine/io/LatestWinsWriter.h"

#include <system_error>
#include <utility>

#include "engine/io/AtomicFile.h"

namespace deepvein::engine {

LatestWinsWriter::LatestWinsWriter(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {}

LatestWinsWriter::~LatestWinsWriter() {
    {
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void LatestWinsWriter::Write(std::string contents) {
    Submit(std::move(contents));
}

void LatestWinsWriter::Remove() {
    Submit(std::nullopt);
}

void LatestWinsWriter::Submit(Change change) {
    {
        std::lock_guard lock(_mutex);
        // A removal is an empty Change, yet it still fills _pending; only reset() marks the slot
        // as free.
        _pending = std::move(change);
    }
    _wake.notify_one();
}

void LatestWinsWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_pending && !_applying; });
}

std::optional<std::string> LatestWinsWriter::TakeError() {
    std::lock_guard lock(_mutex);
    return std::exchange(_error, std::nullopt);
}

void LatestWinsWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _pending || _stopping; });
        // Checked before _stopping matters, so a change left at shutdown is still applied.
        if (!_pending) {
            return;  // stopping with nothing left to do
        }
        const Change change = std::move(*_pending);
        _pending.reset();
        // Covers the unlocked stretch, when _pending is already empty but the file is not yet
        // updated.
        _applying = true;
        lock.unlock();
        std::optional<std::string> failure = Apply(change);
        lock.lock();
        _applying = false;
        // A later success leaves an earlier error in place until TakeError collects it.
        if (failure) {
            _error = std::move(failure);
        }
        _idle.notify_all();
    }
}

std::optional<std::string> LatestWinsWriter::Apply(const Change& change) const {
    if (change) {
        AtomicFile::Result written = AtomicFile::Write(_file, *change);
        return written.ok ? std::nullopt : std::optional<std::string>(std::move(written.error));
    }
    std::error_code error;
    std::filesystem::remove(_file, error);
    if (error) {
        return "Cannot remove " + _file.string() + ": " + error.message();
    }
    return std::nullopt;
}

}  // namespace deepvein::engine

/*
 * Passes texts to a worker thread through a single slot guarded by _mutex. Submit fills the slot
 * and wakes Run, which empties it, writes the text and then wakes Flush. A failure stays in _error
 * until TakeError collects it or a newer one replaces it.
 */
#include "engine/prefs/PreferencesWriter.h"

#include <utility>

#include "engine/prefs/AtomicFile.h"

namespace deepvein::engine {

PreferencesWriter::PreferencesWriter(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void PreferencesWriter::Submit(std::string text) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(text);
    }
    _wake.notify_one();
}

void PreferencesWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_pending && !_writing; });
}

std::optional<std::string> PreferencesWriter::TakeError() {
    std::lock_guard lock(_mutex);
    return std::exchange(_error, std::nullopt);
}

void PreferencesWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _pending || _stopping; });
        if (!_pending) {
            return;  // stopping with nothing left to write
        }
        std::string text = std::move(*_pending);
        _pending.reset();
        // Set before the lock is released, so Flush cannot see the empty slot and return while the
        // write is still under way. Submit can take the lock meanwhile.
        _writing = true;
        lock.unlock();
        AtomicFile::Result result = AtomicFile::Write(_file, text);
        lock.lock();
        _writing = false;
        if (!result.ok) {
            _error = std::move(result.error);
        }
        _idle.notify_all();
    }
}

}  // namespace deepvein::engine

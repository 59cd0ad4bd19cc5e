#include "engine/prefs/PreferencesWriter.h"

#include <utility>

#include "engine/prefs/AtomicFile.h"

namespace deepvein::engine {

PreferencesWriter::PreferencesWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PreferencesWriter::Submit(std::string text) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(text);
    }
    wake_.notify_one();
}

void PreferencesWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> PreferencesWriter::TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::nullopt);
}

void PreferencesWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) {
            return;  // stopping with nothing left to write
        }
        std::string text = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        AtomicFile::Result result = AtomicFile::Write(file_, text);
        lock.lock();
        writing_ = false;
        if (!result.ok) {
            error_ = std::move(result.error);
        }
        idle_.notify_all();
    }
}

}  // namespace deepvein::engine

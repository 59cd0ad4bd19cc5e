#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace deepvein::engine {

// Keeps one file up to date from a thread of its own, so the main thread never waits on the disk
// (a write syncs it). Only the newest change matters: one made while another waits replaces it.
class LatestWinsWriter {
public:
    explicit LatestWinsWriter(std::filesystem::path file);
    // Carries out the change still waiting, then stops the thread.
    ~LatestWinsWriter();
    LatestWinsWriter(const LatestWinsWriter&) = delete;
    LatestWinsWriter& operator=(const LatestWinsWriter&) = delete;

    // Replaces the file's contents atomically (AtomicFile); the file is the user's own, mode 0600.
    void Write(std::string contents);
    // Deletes the file; one that is already gone is no failure.
    void Remove();
    // Blocks until the last change is carried out (or has failed): for tests and quitting.
    void Flush();
    // The reason of the last failed change, once; read on the main thread, which owns the log.
    std::optional<std::string> TakeError();

private:
    // The new contents, or none for a removal.
    using Change = std::optional<std::string>;

    void Submit(Change change);
    void Run();
    // Answers what failed, or nothing.
    std::optional<std::string> Apply(const Change& change) const;

    std::filesystem::path _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<Change> _pending;
    std::optional<std::string> _error;
    bool _applying = false;
    bool _stopping = false;
    std::thread _thread;  // last: starts once everything above exists
};

}  // namespace deepvein::engine

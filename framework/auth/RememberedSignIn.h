#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace deepvein {

// The refresh token that signs a returning player in without asking, kept in one file of mode
// 0600 in the user's data directory. Read once when created; written and removed atomically on
// its own thread, so the main thread never waits on the disk. Only the newest change matters.
class RememberedSignIn {
public:
    // The file in the user's data directory ("signin" there), or empty when there is none.
    static std::filesystem::path DefaultFile();

    // Reads `file` now; a missing or unreadable one remembers nothing. An empty path keeps the
    // token in memory only.
    explicit RememberedSignIn(std::filesystem::path file);
    // Finishes the last change.
    ~RememberedSignIn();
    RememberedSignIn(const RememberedSignIn&) = delete;
    RememberedSignIn& operator=(const RememberedSignIn&) = delete;

    const std::optional<std::string>& Token() const { return _token; }
    void Remember(const std::string& refreshToken);
    void Forget();

    // Waits until the file holds the last change: for tests and quitting.
    void Flush();
    // The reason of the last failed write, once (main thread: it owns the log).
    std::optional<std::string> TakeError();

private:
    void Submit(std::optional<std::string> contents);
    void Run();

    std::filesystem::path _file;
    std::optional<std::string> _token;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    // Outer: a change is waiting; inner: the new token, or none for a removal.
    std::optional<std::optional<std::string>> _pending;
    std::optional<std::string> _error;
    bool _writing = false;
    bool _stopping = false;
    std::thread _thread;  // last: starts once everything above exists
};

}  // namespace deepvein

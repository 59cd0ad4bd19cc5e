#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/LatestWinsWriter.h"

namespace deepvein {

// The refresh token that signs a returning player in without asking, kept in a file of mode
// 0600 in the user's data directory, one per backend. Read once when created; written and removed
// atomically on its own thread, so the main thread never waits on the disk. Only the newest change
// matters.
class RememberedSignIn {
public:
    // The file for the backend named `backendKey` (its address, or a fixed name for one whose
    // address changes between runs) in the user's data directory, or empty when there is none.
    // Each backend has its own: a refresh token means nothing to another backend, which would
    // refuse it and make this one forget it.
    static std::filesystem::path DefaultFile(std::string_view backendKey);
    // "signin-" and a hash of the key: the same key gives the same name on every run.
    static std::string FileName(std::string_view backendKey);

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
    std::filesystem::path _file;
    std::optional<std::string> _token;
    std::unique_ptr<engine::LatestWinsWriter> _writer;  // none without a file
};

}  // namespace deepvein

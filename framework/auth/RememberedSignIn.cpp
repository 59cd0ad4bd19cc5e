#include "framework/auth/RememberedSignIn.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/prefs/AtomicFile.h"
#include "framework/auth/UserDataDirectory.h"

namespace deepvein {
namespace {

// A refresh token is a short line; a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4096;

std::optional<std::string> ReadToken(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kMaxFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    if (token.empty()) {
        return std::nullopt;
    }
    return token;
}

}  // namespace

std::filesystem::path RememberedSignIn::DefaultFile() {
    const std::filesystem::path directory = UserDataDirectory::Resolve();
    return directory.empty() ? directory : directory / "signin";
}

RememberedSignIn::RememberedSignIn(std::filesystem::path file)
    : _file(std::move(file)), _token(ReadToken(_file)), _thread([this] { Run(); }) {}

RememberedSignIn::~RememberedSignIn() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void RememberedSignIn::Remember(const std::string& refreshToken) {
    _token = refreshToken;
    Submit(refreshToken + "\n");
}

void RememberedSignIn::Forget() {
    _token.reset();
    Submit(std::nullopt);
}

void RememberedSignIn::Submit(std::optional<std::string> contents) {
    if (_file.empty()) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(contents);
    }
    _wake.notify_one();
}

void RememberedSignIn::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_pending && !_writing; });
}

std::optional<std::string> RememberedSignIn::TakeError() {
    std::lock_guard lock(_mutex);
    return std::exchange(_error, std::nullopt);
}

void RememberedSignIn::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _pending || _stopping; });
        if (!_pending) {
            return;  // stopping with nothing left to write
        }
        std::optional<std::string> contents = std::move(*_pending);
        _pending.reset();
        _writing = true;
        lock.unlock();

        std::optional<std::string> failure;
        if (contents) {
            // The temporary file is created 0600, and the rename keeps that mode.
            auto written = engine::AtomicFile::Write(_file, *contents);
            if (!written.ok) {
                failure = written.error;
            }
        } else {
            std::error_code error;
            std::filesystem::remove(_file, error);
            if (error) {
                failure = "Cannot remove " + _file.string() + ": " + error.message();
            }
        }

        lock.lock();
        _writing = false;
        if (failure) {
            _error = std::move(failure);
        }
        _idle.notify_all();
    }
}

}  // namespace deepvein

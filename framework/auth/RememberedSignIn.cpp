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
    : file_(std::move(file)), token_(ReadToken(file_)), thread_([this] { Run(); }) {}

RememberedSignIn::~RememberedSignIn() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RememberedSignIn::Remember(const std::string& refreshToken) {
    token_ = refreshToken;
    Submit(refreshToken + "\n");
}

void RememberedSignIn::Forget() {
    token_.reset();
    Submit(std::nullopt);
}

void RememberedSignIn::Submit(std::optional<std::string> contents) {
    if (file_.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(contents);
    }
    wake_.notify_one();
}

void RememberedSignIn::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> RememberedSignIn::TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::nullopt);
}

void RememberedSignIn::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) {
            return;  // stopping with nothing left to write
        }
        std::optional<std::string> contents = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();

        std::optional<std::string> failure;
        if (contents) {
            // The temporary file is created 0600, and the rename keeps that mode.
            auto written = engine::AtomicFile::Write(file_, *contents);
            if (!written.ok) {
                failure = written.error;
            }
        } else {
            std::error_code error;
            std::filesystem::remove(file_, error);
            if (error) {
                failure = "Cannot remove " + file_.string() + ": " + error.message();
            }
        }

        lock.lock();
        writing_ = false;
        if (failure) {
            error_ = std::move(failure);
        }
        idle_.notify_all();
    }
}

}  // namespace deepvein

/*
 * Keeps one refresh token in memory and mirrors it to a file. The constructor reads the file once;
 * from then on Token answers from memory, while Remember and Forget change memory at once and hand
 * the disk work to _writer. Without a path there is no writer, and the file steps are skipped.
 */
#include "framework/auth/RememberedSignIn.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

#include "framework/auth/UserDataDirectory.h"

namespace deepvein {
namespace {

// A refresh token is a short line; a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4096;

std::optional<std::string> ReadToken(const std::filesystem::path& file) {
    std::error_code error;
    // A failed size query returns the largest value of its type, so it exceeds the limit too and
    // error needs no check of its own.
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

std::string RememberedSignIn::FileName(std::string_view backendKey) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : backendKey) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = "signin-";
    // Takes four bits at a time from the top and keeps leading zeros, so the name always has 16
    // digits and 23 characters.
    for (int shift = 60; shift >= 0; shift -= 4) {
        name.push_back(kDigits[(hash >> shift) & 0xf]);
    }
    return name;
}

std::filesystem::path RememberedSignIn::DefaultFile(std::string_view backendKey) {
    const std::filesystem::path directory = UserDataDirectory::Resolve();
    return directory.empty() ? directory : directory / FileName(backendKey);
}

RememberedSignIn::RememberedSignIn(std::filesystem::path file)
    : _file(std::move(file)),
      _token(ReadToken(_file)),
      _writer(_file.empty() ? nullptr : std::make_unique<engine::LatestWinsWriter>(_file)) {}

RememberedSignIn::~RememberedSignIn() = default;

void RememberedSignIn::Remember(const std::string& refreshToken) {
    _token = refreshToken;
    if (_writer) {
        // The newline ends the line that ReadToken gets back with getline, which drops it.
        _writer->Write(refreshToken + "\n");
    }
}

void RememberedSignIn::Forget() {
    _token.reset();
    if (_writer) {
        _writer->Remove();
    }
}

void RememberedSignIn::Flush() {
    if (_writer) {
        _writer->Flush();
    }
}

std::optional<std::string> RememberedSignIn::TakeError() {
    return _writer ? _writer->TakeError() : std::nullopt;
}

}  // namespace deepvein

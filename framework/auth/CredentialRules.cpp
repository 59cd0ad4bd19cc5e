/*
 * Checks an e-mail and a password by form alone, with no request sent. Check trims only its own
 * view of the e-mail; the caller's string is unchanged, and the password is taken as it is, spaces
 * included.
 */
#include "framework/auth/CredentialRules.h"

#include <algorithm>
#include <cctype>

namespace deepvein {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// One '@' with something on both sides, no spaces or control characters: what the service takes.
bool IsAddress(std::string_view email) {
    if (email.empty() || email.size() > CredentialRules::kMaxEmailBytes) {
        return false;
    }
    // "a@b" passes; "@b", "a@", "ab" and "a@b@c" do not.
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == email.size() ||
        email.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    return std::none_of(email.begin(), email.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is C3 A9, two bytes but
// one character.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::optional<SignInFailure> CredentialRules::Check(std::string_view email,
                                                    std::string_view password) {
    if (!IsAddress(Trimmed(email))) {
        return SignInFailure{SignInProblem::EmailForm};
    }
    // The minimum counts characters and the maximum bytes: eight "é" are 16 bytes and still just
    // long enough.
    if (Characters(password) < kMinPasswordCharacters || password.size() > kMaxPasswordBytes) {
        return SignInFailure{SignInProblem::PasswordLength};
    }
    return std::nullopt;
}

}  // namespace deepvein

/*
 * Turns typed text into an account key: trims it, checks its length and the place of the '@', then
 * lower-cases it byte by byte.
 */
#include "server/identity/Email.h"

#include <algorithm>
#include <cctype>

namespace deepvein::backend {

std::optional<std::string> NormaliseEmail(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 254) {
        return std::nullopt;
    }
    const std::size_t at = text.find('@');
    // Exactly one '@', with something on both sides.
    if (at == 0 || at == std::string_view::npos || at + 1 == text.size() ||
        text.find('@', at + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string email;
    email.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Trimming only cleared the ends; a space or control byte inside is refused here.
        if (byte <= 0x20 || byte == 0x7f) {
            return std::nullopt;
        }
        email.push_back(static_cast<char>(std::tolower(byte)));
    }
    return email;
}

}  // namespace deepvein::backend

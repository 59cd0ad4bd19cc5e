#pragma once

// libsodium helpers shared by the identity code: start-up, random bytes, URL-safe base64 and
// the digest that refresh tokens are stored under.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein::backend {

// Initialises libsodium once; throws when the platform cannot give it randomness.
void EnsureSodium();

std::string RandomBytes(std::size_t count);
std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);
// BLAKE2b-256 of `text`, as lower-case hex.
std::string DigestHex(std::string_view text);

}  // namespace deepvein::backend

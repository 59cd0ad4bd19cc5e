/*
 * Turns passwords into self-describing Argon2id strings and checks passwords against them. Hash
 * works at the configured cost, while Verify works at the cost written in the stored string, so it
 * first reads memory and passes with Parameter and refuses values above its bounds.
 */
#include "server/identity/PasswordHasher.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "server/identity/Sodium.h"

namespace deepvein::backend {
namespace {

// The number after `key` ("$m=", ",t=") in an encoded hash's parameters, e.g.
// "$argon2id$v=19$m=19456,t=2,p=1$salt$hash".
std::optional<std::uint64_t> Parameter(std::string_view encoded, std::string_view key) {
    const std::size_t at = encoded.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const char* first = encoded.data() + at + key.size();
    std::uint64_t value = 0;
    // Reading stops at the first non-digit, so "$m=" in the example above yields 19456. A missing
    // or overflowing number yields nullopt, which makes Verify refuse the hash.
    const auto [end, error] = std::from_chars(first, encoded.data() + encoded.size(), value);
    if (error != std::errc() || end == first) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

PasswordCost PasswordCost::Standard() {
    return {2, 19 * 1024 * 1024};
}

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordCost cost) : _cost(cost) {
    EnsureSodium();
}

std::string PasswordHasher::Hash(std::string_view password) const {
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(encoded, password.data(), password.size(), _cost.Operations,
                              _cost.MemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return encoded;
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view password) const {
    // Verifying runs with the parameters stored in the hash: bound them first.
    const std::size_t memory = hash.find("$m=");
    // Keeps only the text before the '$' that follows the parameters, so salt and hash characters
    // are not searched. Without "$m=" the head is empty and both lookups fail.
    const std::string_view head = std::string_view(hash).substr(
        0, memory == std::string::npos ? 0 : hash.find('$', memory + 1));
    const auto kibibytes = Parameter(head, "$m=");
    const auto passes = Parameter(head, ",t=");
    // The hash states memory in KiB, the cost in bytes. At the standard cost 19456 KiB is below
    // the interactive 65536, so 65536 is the bound; a configured cost above that raises it, so
    // hashes made at this cost still verify.
    const std::uint64_t maxKibibytes =
        std::max<std::uint64_t>(crypto_pwhash_MEMLIMIT_INTERACTIVE, _cost.MemoryBytes) / 1024;
    const std::uint64_t maxPasses =
        std::max<std::uint64_t>(crypto_pwhash_OPSLIMIT_INTERACTIVE, _cost.Operations);
    if (!kibibytes || !passes || *kibibytes > maxKibibytes || *passes > maxPasses) {
        return false;
    }
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace deepvein::backend

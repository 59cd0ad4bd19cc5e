#pragma once

// Password hashing with Argon2id (libsodium's crypto_pwhash): salted, memory-hard, encoded with
// its own parameters so a stored hash still verifies after the cost setting changes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace deepvein::backend {

struct PasswordCost {
    std::uint64_t Operations = 0;
    std::size_t MemoryBytes = 0;

    // libsodium's interactive limits: the production default.
    static PasswordCost Interactive();
    // libsodium's minimum: for tests only, chosen explicitly by a setting.
    static PasswordCost Minimum();
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);

    std::string Hash(std::string_view password) const;
    bool Verify(const std::string& hash, std::string_view password) const;

private:
    PasswordCost _cost;
};

}  // namespace deepvein::backend

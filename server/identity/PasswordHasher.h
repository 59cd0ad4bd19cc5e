#pragma once

// Password hashing with Argon2id (libsodium's crypto_pwhash): salted, memory-hard, encoded with
// its own parameters so a stored hash still verifies after the cost setting changes. Sign-ins
// call it only on the PasswordHashPool's threads, which bounds the memory it takes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace deepvein::backend {

struct PasswordCost {
    std::uint64_t Operations = 0;
    std::size_t MemoryBytes = 0;

    // Argon2id with 19 MiB and 2 passes, the commonly recommended minimum: the default, about
    // 25 ms and 19 MiB a hash.
    static PasswordCost Standard();
    // libsodium's interactive limits (64 MiB, 2 passes): four times the time and memory.
    static PasswordCost Interactive();
    // libsodium's minimum: for tests only, chosen explicitly by a setting.
    static PasswordCost Minimum();
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);

    std::string Hash(std::string_view password) const;
    // False also for a stored hash asking for more memory or passes than the interactive limits
    // or this cost, so no stored text can make one sign-in take unbounded memory.
    bool Verify(const std::string& hash, std::string_view password) const;

private:
    PasswordCost _cost;
};

}  // namespace deepvein::backend

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>

#include "server/identity/PasswordHasher.h"

namespace deepvein::backend {
namespace {

// A hash made with other parameters, as an older server or a tampered row might hold.
std::string HashWith(std::uint64_t passes, std::size_t bytes, const char* password) {
    char encoded[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str_alg(encoded, password, strlen(password), passes, bytes,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    return encoded;
}

TEST(PasswordHasherTest, VerifiesOnlyHashesWithinTheMemoryAndPassBounds) {
    const PasswordHasher hasher(PasswordCost::Minimum());
    EXPECT_TRUE(hasher.Verify(hasher.Hash("correct horse"), "correct horse"));
    EXPECT_FALSE(hasher.Verify(hasher.Hash("correct horse"), "wrong horse"));
    // What earlier servers stored (libsodium's interactive limits) still signs in.
    const PasswordCost interactive = PasswordCost::Interactive();
    EXPECT_TRUE(
        hasher.Verify(HashWith(interactive.Operations, interactive.MemoryBytes, "correct horse"),
                      "correct horse"));
    // More passes than that is refused without running them; so is a text without parameters.
    EXPECT_FALSE(hasher.Verify(
        HashWith(interactive.Operations + 1, crypto_pwhash_MEMLIMIT_MIN, "correct horse"),
        "correct horse"));
    EXPECT_FALSE(
        hasher.Verify("$argon2id$v=19$m=4194304,t=2,p=1$c2FsdHNhbHQ$aGFzaA", "correct horse"));
    EXPECT_FALSE(hasher.Verify("not a hash", "correct horse"));
}

}  // namespace
}  // namespace deepvein::backend

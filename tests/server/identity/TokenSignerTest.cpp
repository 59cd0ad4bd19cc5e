/*
 * Signs claims into a token and verifies them again for a given type and moment, then tries tokens
 * that must not pass. A token is a version, a Base64 payload and a signature, joined by dots, and
 * the forgeries are made by cutting at the last dot. Time is passed in as a number, so expiry is
 * tested without waiting.
 */
#include <gtest/gtest.h>

#include "server/identity/Sodium.h"
#include "server/identity/TokenSigner.h"

namespace deepvein::backend {
namespace {

const std::string kKey(32, 'k');

TokenClaims Claims(std::string type = "session", std::int64_t expiresAt = 2000) {
    // Only a session token names the sign-in it belongs to; for other types the family is empty.
    return {type, "uid-1", "a@b.org", 1000, expiresAt, type == "session" ? "family-1" : ""};
}

TEST(TokenSignerTest, RoundTripsClaimsUntilExpiry) {
    const TokenSigner signer(kKey);
    const std::string token = signer.Sign(Claims());
    // Expiry is exclusive: with 2000 in the claims, 1999 is the last moment the token passes.
    const auto claims = signer.Verify(token, "session", 1999);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->Subject, "uid-1");
    EXPECT_EQ(claims->Email, "a@b.org");
    EXPECT_EQ(claims->Family, "family-1");
    EXPECT_FALSE(signer.Verify(token, "session", 2000));
}

TEST(TokenSignerTest, ASessionTokenWithoutItsSignInIsRefused) {
    const TokenSigner signer(kKey);
    TokenClaims claims = Claims();
    claims.Family.clear();
    // The signature is good here, so the refusal comes from the empty family alone. An id token
    // without one passes.
    EXPECT_FALSE(signer.Verify(signer.Sign(claims), "session", 1500));
    EXPECT_TRUE(signer.Verify(signer.Sign(Claims("id")), "id", 1500));
}

TEST(TokenSignerTest, RefusesForgedOrMisusedTokens) {
    const TokenSigner signer(kKey);
    const TokenSigner other(std::string(32, 'x'));
    const std::string token = signer.Sign(Claims());
    // The signature follows the last dot, so substr(dot) takes it together with its dot.
    const std::size_t dot = token.rfind('.');
    // Another payload under the original signature.
    const std::string swapped =
        "v1." +
        Base64UrlEncode(R"({"typ":"session","sub":"admin","email":"a@b.org","iat":1,"exp":9999})") +
        token.substr(dot);
    // An "alg none" style token: no signature at all.
    const std::string _unsigned = token.substr(0, dot) + ".";
    const std::string noExpiry = [&] {
        const std::string payload =
            "v1." + Base64UrlEncode(R"({"typ":"session","sub":"u","email":"e","iat":1})");
        return payload;  // unsigned as well: a missing exp must not pass even if signed
    }();

    // The moment 1500 lies before the expiry at 2000, so none of these is refused for its age.
    EXPECT_FALSE(other.Verify(token, "session", 1500)) << "another key";
    EXPECT_FALSE(signer.Verify(swapped, "session", 1500)) << "swapped payload";
    EXPECT_FALSE(signer.Verify(_unsigned, "session", 1500)) << "no signature";
    // substr(2) drops "v1" and keeps the rest, signature included.
    EXPECT_FALSE(signer.Verify("v2" + token.substr(2), "session", 1500)) << "other version";
    EXPECT_FALSE(signer.Verify(token, "id", 1500)) << "a session token is no id token";
    EXPECT_FALSE(signer.Verify(noExpiry, "session", 1500));
    EXPECT_FALSE(signer.Verify("", "session", 1500));
    EXPECT_FALSE(signer.Verify(std::string(5000, 'a'), "session", 1500));
}

}  // namespace
}  // namespace deepvein::backend

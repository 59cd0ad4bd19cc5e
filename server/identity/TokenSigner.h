#pragma once

// Signed bearer tokens: "v1.<payload>.<mac>", the payload a small JSON object in URL-safe
// base64, the mac HMAC-SHA512-256 over "v1.<payload>" with the server key. The algorithm is
// fixed by the version prefix, never read from the token, and every token carries an expiry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein::backend {

struct TokenClaims {
    std::string Type;     // "id" (the chooser's credential) or "session"
    std::string Subject;  // account identifier
    std::string Email;
    std::int64_t IssuedAt = 0;   // Unix seconds
    std::int64_t ExpiresAt = 0;  // Unix seconds
    // The sign-in a session token belongs to (its refresh-token family), so revoking the
    // sign-in stops its session tokens too. Empty in id tokens; required in session tokens.
    std::string Family;
};

class TokenSigner {
public:
    static constexpr std::size_t kKeyBytes = 32;

    // `key` must hold kKeyBytes bytes.
    explicit TokenSigner(std::string key);
    ~TokenSigner();
    TokenSigner(const TokenSigner&) = delete;
    TokenSigner& operator=(const TokenSigner&) = delete;

    std::string Sign(const TokenClaims& claims) const;

    // The claims of a token signed with this key, of `type`, unexpired at `now`.
    std::optional<TokenClaims> Verify(std::string_view token, std::string_view type,
                                      std::int64_t now) const;

private:
    std::string _key;
};

}  // namespace deepvein::backend

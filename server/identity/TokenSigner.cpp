/*
 * Builds and checks bearer tokens with one server key held for the signer's lifetime. Sign
 * computes the MAC over the prefix and encoded payload exactly as they appear in the token, and
 * Verify recomputes it over the same characters. Verify reads the JSON only after the MAC matches,
 * then checks the claims. Each rejection gives the same empty result, so callers cannot tell the
 * reasons apart.
 */
#include "server/identity/TokenSigner.h"

#include <sodium.h>

#include <cassert>
#include <nlohmann/json.hpp>

#include "server/identity/Sodium.h"

namespace deepvein::backend {
namespace {

constexpr std::string_view kPrefix = "v1.";
// Tested before any decoding or hashing, which bounds the work an oversized token can cause: 4096
// bytes pass, 4097 do not.
constexpr std::size_t kMaxTokenBytes = 4096;

std::string Mac(const std::string& key, std::string_view signedPart) {
    unsigned char mac[crypto_auth_hmacsha512256_BYTES];
    crypto_auth_hmacsha512256(mac, reinterpret_cast<const unsigned char*>(signedPart.data()),
                              signedPart.size(),
                              reinterpret_cast<const unsigned char*>(key.data()));
    return std::string(reinterpret_cast<const char*>(mac), sizeof mac);
}

}  // namespace

TokenSigner::TokenSigner(std::string key) : _key(std::move(key)) {
    // Mac hands the key on as a pointer without a length, so the size must be right from here on.
    assert(_key.size() == kKeyBytes);
    static_assert(kKeyBytes == crypto_auth_hmacsha512256_KEYBYTES);
    EnsureSodium();
}

TokenSigner::~TokenSigner() {
    sodium_memzero(_key.data(), _key.size());
}

std::string TokenSigner::Sign(const TokenClaims& claims) const {
    nlohmann::json payload = {{"typ", claims.Type},
                              {"sub", claims.Subject},
                              {"email", claims.Email},
                              {"iat", claims.IssuedAt},
                              {"exp", claims.ExpiresAt}};
    // Left out when empty; Verify reads a missing "fam" back as an empty string, except in session
    // tokens, which it refuses without one.
    if (!claims.Family.empty()) {
        payload["fam"] = claims.Family;
    }
    std::string token(kPrefix);
    // dump throws when a claim is not valid UTF-8.
    token += Base64UrlEncode(payload.dump());
    // Taken before the second dot is added, so that dot is not covered by the MAC.
    const std::string mac = Mac(_key, token);
    token += '.';
    token += Base64UrlEncode(mac);
    return token;
}

std::optional<TokenClaims> TokenSigner::Verify(std::string_view token, std::string_view type,
                                               std::int64_t now) const {
    if (token.size() > kMaxTokenBytes || !token.starts_with(kPrefix)) {
        return std::nullopt;
    }
    // The base64 alphabet has no dot, so the last one starts the MAC. In "v1.abc" it is the
    // prefix's own, at index 2, below the prefix size 3, and the token is refused.
    const std::size_t dot = token.rfind('.');
    if (dot < kPrefix.size()) {
        return std::nullopt;
    }
    const std::string_view signedPart = token.substr(0, dot);
    const auto mac = Base64UrlDecode(token.substr(dot + 1));
    // The length test must come first: the verify call reads a fixed number of MAC bytes through
    // the pointer.
    if (!mac || mac->size() != crypto_auth_hmacsha512256_BYTES ||
        crypto_auth_hmacsha512256_verify(
            reinterpret_cast<const unsigned char*>(mac->data()),
            reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(),
            reinterpret_cast<const unsigned char*>(_key.data())) != 0) {
        return std::nullopt;
    }
    const auto payloadText = Base64UrlDecode(signedPart.substr(kPrefix.size()));
    if (!payloadText) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object.
    const nlohmann::json payload = nlohmann::json::parse(*payloadText, nullptr, false);
    if (!payload.is_object()) {
        return std::nullopt;
    }
    auto text = [&](const char* name) -> std::optional<std::string> {
        auto it = payload.find(name);
        return it != payload.end() && it->is_string() ? std::optional(it->get<std::string>())
                                                      : std::nullopt;
    };
    auto number = [&](const char* name) -> std::optional<std::int64_t> {
        auto it = payload.find(name);
        return it != payload.end() && it->is_number_integer()
                   ? std::optional(it->get<std::int64_t>())
                   : std::nullopt;
    };
    TokenClaims claims;
    const auto typ = text("typ");
    const auto sub = text("sub");
    const auto email = text("email");
    const auto iat = number("iat");
    const auto exp = number("exp");
    const auto fam = text("fam");
    // The expiry second itself is already too late: with exp 1000 a token passes at 999 and fails
    // at 1000. The type must match too, so an id token cannot serve as a session token.
    if (!typ || *typ != type || !sub || sub->empty() || !email || !iat || !exp || now >= *exp) {
        return std::nullopt;
    }
    if (*typ == "session" && (!fam || fam->empty())) {
        return std::nullopt;  // an older session token, from before sign-ins were checked
    }
    return TokenClaims{*typ, *sub, *email, *iat, *exp, fam.value_or("")};
}

}  // namespace deepvein::backend

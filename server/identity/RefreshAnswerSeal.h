#pragma once

// Seals a refresh's answer for the store, so the same answer can be given again to a second
// device presenting the same refresh token moments later. The key is derived from the server key
// and the spent refresh token, which the store holds only as a digest: a copy of the store opens
// nothing, and neither does the spent token without the server key.

#include <optional>
#include <string>
#include <string_view>

namespace deepvein::backend {

class RefreshAnswerSeal {
public:
    // `serverKey`: the token key (TokenSigner::kKeyBytes bytes).
    explicit RefreshAnswerSeal(std::string_view serverKey);
    ~RefreshAnswerSeal();
    RefreshAnswerSeal(const RefreshAnswerSeal&) = delete;
    RefreshAnswerSeal& operator=(const RefreshAnswerSeal&) = delete;

    // URL-safe base64 of a random nonce and the authenticated ciphertext.
    std::string Seal(std::string_view refreshToken, std::string_view answer) const;
    // Nothing when `sealed` was not made by Seal with this key and token.
    std::optional<std::string> Open(std::string_view refreshToken, std::string_view sealed) const;

private:
    std::string KeyFor(std::string_view refreshToken) const;

    std::string _key;  // derived from the server key, for this use only
};

}  // namespace deepvein::backend

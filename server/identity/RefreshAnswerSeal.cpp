/*
 * Encrypts a refresh answer under a key that takes both the server key and the refresh token to
 * compute. The constructor derives a subkey once; Seal and Open each hash the token under it
 * through KeyFor and wipe the result after use. The nonce travels in front of the MAC and
 * ciphertext, so Open needs only the token and the sealed text.
 */
#include "server/identity/RefreshAnswerSeal.h"

#include <sodium.h>

#include <cassert>

#include "server/identity/Sodium.h"

namespace deepvein::backend {
namespace {

// Eight characters plus the literal's terminating zero. Changing this context, or the subkey
// number 1 below, yields another _key, and answers sealed before no longer open.
constexpr char kContext[crypto_kdf_CONTEXTBYTES + 1] = "rfanswer";

}  // namespace

RefreshAnswerSeal::RefreshAnswerSeal(std::string_view serverKey) : _key(crypto_kdf_KEYBYTES, '\0') {
    EnsureSodium();
    // The derivation reads this many bytes through a bare pointer, so a shorter key would be read
    // past its end.
    assert(serverKey.size() == crypto_kdf_KEYBYTES);
    crypto_kdf_derive_from_key(reinterpret_cast<unsigned char*>(_key.data()), _key.size(), 1,
                               kContext, reinterpret_cast<const unsigned char*>(serverKey.data()));
}

RefreshAnswerSeal::~RefreshAnswerSeal() {
    sodium_memzero(_key.data(), _key.size());
}

std::string RefreshAnswerSeal::KeyFor(std::string_view refreshToken) const {
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), key.size(),
                       reinterpret_cast<const unsigned char*>(refreshToken.data()),
                       refreshToken.size(), reinterpret_cast<const unsigned char*>(_key.data()),
                       _key.size());
    return key;
}

std::string RefreshAnswerSeal::Seal(std::string_view refreshToken, std::string_view answer) const {
    std::string key = KeyFor(refreshToken);
    std::string box = RandomBytes(crypto_secretbox_NONCEBYTES);
    // Nonce, MAC and ciphertext: a 100-byte answer makes 24 + 16 + 100 = 140 bytes. Resize before
    // taking the pointer, as it may reallocate.
    box.resize(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + answer.size());
    auto* bytes = reinterpret_cast<unsigned char*>(box.data());
    crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(answer.data()), answer.size(),
                          bytes, reinterpret_cast<const unsigned char*>(key.data()));
    sodium_memzero(key.data(), key.size());
    return Base64UrlEncode(box);
}

std::optional<std::string> RefreshAnswerSeal::Open(std::string_view refreshToken,
                                                   std::string_view sealed) const {
    const auto box = Base64UrlDecode(sealed);
    // Keeps the subtraction below from wrapping round; exactly 40 bytes is a sealed empty answer.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    std::string key = KeyFor(refreshToken);
    const auto* bytes = reinterpret_cast<const unsigned char*>(box->data());
    std::string answer(box->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const int failed = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(answer.data()), bytes + crypto_secretbox_NONCEBYTES,
        box->size() - crypto_secretbox_NONCEBYTES, bytes,
        reinterpret_cast<const unsigned char*>(key.data()));
    // Wiped before the result is examined, so the failure path clears the key too.
    sodium_memzero(key.data(), key.size());
    if (failed != 0) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace deepvein::backend

#pragma once

// Accounts and sessions: the account chooser's e-mail and password sign-in (creating the
// account on first use) gives an id token; the game exchanges it for a session token and a
// refresh token; refresh rotates, and reusing a spent refresh token revokes its whole family.

#include <cstdint>
#include <optional>
#include <string>

#include "server/http/HttpMessage.h"
#include "server/identity/IdentitySettings.h"
#include "server/identity/LoginThrottle.h"
#include "server/identity/PasswordHasher.h"
#include "server/identity/TokenSigner.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class IdentityService {
public:
    IdentityService(Storage& storage, std::string key, IdentitySettings settings);

    // The answers of the identity routes, bodies already read.
    HttpResponse SignIn(const std::string& email, const std::string& password,
                        const std::string& address);
    HttpResponse StartSession(const std::string& idToken);
    HttpResponse Refresh(const std::string& refreshToken);
    HttpResponse SignOut(const std::string& refreshToken);

    // The session behind an "Authorization: Bearer <token>" header, if valid now.
    std::optional<TokenClaims> Authenticate(const HttpRequest& request) const;

private:
    HttpResponse IssueIdToken(const Account& account);
    HttpResponse IssueSession(const std::string& uid, const std::string& email,
                              const std::string& family);
    std::optional<Account> CreateAccount(const std::string& email, const std::string& password);

    Storage& _storage;
    TokenSigner _signer;
    IdentitySettings _settings;
    PasswordHasher _hasher;
    LoginThrottle _throttle;
};

// Unix seconds now.
std::int64_t UnixNow();

}  // namespace deepvein::backend

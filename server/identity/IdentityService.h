#pragma once

// Accounts and sessions: the account chooser's e-mail and password sign-in (creating the
// account on first use) gives an id token; the game exchanges it for a session token and a
// refresh token; refresh rotates, and reusing a spent refresh token revokes its whole family:
// its refresh tokens in the store and, through SignInRevocations, its session tokens on every
// server. The same token presented again within the grace seconds gets the first answer.

#include <cstdint>
#include <optional>
#include <string>

#include "server/clock/ServerClock.h"
#include "server/http/HttpMessage.h"
#include "server/identity/IdentitySettings.h"
#include "server/identity/LoginThrottle.h"
#include "server/identity/PasswordHasher.h"
#include "server/identity/RefreshAnswerSeal.h"
#include "server/identity/SignInRevocations.h"
#include "server/identity/TokenSigner.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

// What the identity service keeps its state in; each must outlive it.
struct IdentityParts {
    Storage& Store;
    Throttle& Limits;
    SignInRevocations& Revocations;
    const ServerClock& Clock;
};

class IdentityService {
public:
    IdentityService(IdentityParts parts, std::string key, IdentitySettings settings);

    // The answers of the identity routes, bodies already read.
    HttpResponse SignIn(const std::string& email, const std::string& password,
                        const std::string& address);
    HttpResponse StartSession(const std::string& idToken);
    HttpResponse Refresh(const std::string& refreshToken);
    HttpResponse SignOut(const std::string& refreshToken);

    // The session behind an "Authorization: Bearer <token>" header, if valid now and its
    // sign-in not revoked. Never waits on I/O.
    std::optional<TokenClaims> Authenticate(const HttpRequest& request) const;

    // Takes the revocations the store recorded within a session's lifetime (at start, so a
    // restart forgets none).
    void LoadRevocations();

private:
    struct Issued;

    HttpResponse IssueIdToken(const Account& account);
    Issued MakeSession(const std::string& uid, const std::string& email, const std::string& family,
                       std::int64_t now) const;
    HttpResponse AnswerSpent(const std::string& refreshToken, const std::string& hash,
                             const std::string& family, std::int64_t now);
    void Revoke(const std::string& family, std::int64_t now);
    std::optional<Account> CreateAccount(const std::string& email, const std::string& password);
    static HttpResponse TooMany(std::chrono::milliseconds wait, std::string_view message);

    Storage& _storage;
    SignInRevocations& _revocations;
    const ServerClock& _clock;
    TokenSigner _signer;
    RefreshAnswerSeal _seal;
    IdentitySettings _settings;
    PasswordHasher _hasher;
    LoginThrottle _throttle;
};

}  // namespace deepvein::backend

/*
 * Turns a password into an id token, the id token into a session and refresh token pair, and each
 * refresh token into the next pair. A family id, drawn once in StartSession and carried through
 * every Refresh, ties those pairs together, so Revoke can end them all by one key. Refresh tokens
 * are looked up in the store by digest, while Authenticate relies on the signature and the
 * revocation list alone. LoadRevocations therefore belongs at start, ahead of the first
 * Authenticate.
 */
#include "server/identity/IdentityService.h"

#include <algorithm>
#include <chrono>

#include "server/http/JsonAnswer.h"
#include "server/identity/Email.h"
#include "server/identity/Sodium.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kMinPasswordChars = 8;
// Bounds the hashing work one request can ask for.
constexpr std::size_t kMaxPasswordBytes = 1024;
constexpr std::string_view kRefreshPrefix = "r1.";
// A revoked sign-in is remembered past its last session token's expiry by this much, for
// clocks a little apart.
constexpr std::int64_t kRevocationMarginSeconds = 60;

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10: "é" is two bytes
// but counts once. Malformed text is not rejected, only counted the same way.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

HttpResponse Unauthorized(std::string_view message) {
    return JsonError(401, message);
}

// A cheap test that spares hashing and a store lookup for text that cannot be one of our tokens.
bool IsRefreshTokenShaped(const std::string& token) {
    return token.starts_with(kRefreshPrefix) && token.size() <= 256;
}

HttpResponse JsonTextAnswer(std::string body) {
    HttpResponse response;
    response.Body = std::move(body);
    return response;
}

}  // namespace

// A new session: its answer's text and the refresh token record to store.
struct IdentityService::Issued {
    // Kept as finished text because Refresh both seals it for repeats and sends it, and the two
    // must match exactly.
    std::string AnswerText;
    RefreshToken Next;
};

IdentityService::IdentityService(IdentityParts parts, std::string key, IdentitySettings settings)
    : _storage(parts.Store),
      _revocations(parts.Revocations),
      _clock(parts.Clock),
      _signer(key),
      _seal(key),
      _settings(settings),
      _hasher(settings.Cost),
      _throttle(parts.Limits, std::max<std::size_t>(1, settings.AccountsPerAddressHour)) {
    // Revocations are kept for a time derived from kMaxSessionSeconds, so a longer session would
    // outlive the record that it was revoked.
    _settings.SessionSeconds =
        std::clamp<std::int64_t>(_settings.SessionSeconds, 1, IdentitySettings::kMaxSessionSeconds);
}

void IdentityService::LoadRevocations() {
    const std::int64_t lifetime = IdentitySettings::kMaxSessionSeconds + kRevocationMarginSeconds;
    for (const RevokedFamily& revoked :
         _storage.RevokedFamiliesSince(_clock.NowSeconds() - lifetime)) {
        // Expiry counts from the original revocation, as in Revoke, so reloading does not extend
        // it.
        _revocations.Revoke(revoked.Family, revoked.RevokedAt + lifetime);
    }
}

std::optional<Account> IdentityService::CreateAccount(const std::string& email,
                                                      const std::string& password) {
    // 21 random bytes fill exactly 28 base64url characters, with no padding.
    Account account{Base64UrlEncode(RandomBytes(21)), email, _hasher.Hash(password),
                    _clock.NowSeconds()};
    if (_storage.CreateAccount(account)) {
        return account;
    }
    return std::nullopt;  // someone else created it meanwhile
}

HttpResponse IdentityService::TooMany(std::chrono::milliseconds wait, std::string_view message) {
    HttpResponse response = JsonError(429, message);
    // Rounded up so that a client obeying the header does not return too early: 1200 ms becomes 2,
    // and zero becomes 1.
    const auto seconds =
        std::max<std::int64_t>(1, std::chrono::ceil<std::chrono::seconds>(wait).count());
    response.Headers.emplace_back("Retry-After", std::to_string(seconds));
    return response;
}

HttpResponse IdentityService::SignIn(const std::string& emailText, const std::string& password,
                                     const std::string& address) {
    const auto email = NormaliseEmail(emailText);
    if (!email) {
        return JsonError(400, "not an e-mail address");
    }
    // The minimum counts characters and the maximum counts bytes: eight "é" pass as 8 characters
    // in 16 bytes, while 600 of them are 1200 bytes and are refused.
    if (CodePoints(password) < kMinPasswordChars || password.size() > kMaxPasswordBytes) {
        return JsonError(400, "the password must have 8 to 1024 characters");
    }
    // Checked before the account lookup and the hash, so a throttled attempt costs neither.
    if (const auto wait = _throttle.RetryAfter(*email, address); wait.count() > 0) {
        return TooMany(wait, "too many failed sign-ins; try again later");
    }
    std::optional<Account> account = _storage.FindAccountByEmail(*email);
    if (!account) {
        // Counted before the costly hash, and check and count are one step, so a burst of
        // sign-ins from one address cannot create more than the limit between them.
        if (!_throttle.RecordCreation(address)) {
            return TooMany(_throttle.CreationRetryAfter(address),
                           "too many new accounts from this address; try again later");
        }
        account = CreateAccount(*email, password);
        if (!account) {
            // Lost the race to create this address: read the winner's account and check the
            // password against it below, like any existing one.
            account = _storage.FindAccountByEmail(*email);
        } else {
            _throttle.RecordSuccess(*email);
            return IssueIdToken(*account);
        }
    }
    // A missing account and a wrong password share one answer and both count as failures.
    if (!account || !_hasher.Verify(account->PasswordHash, password)) {
        _throttle.RecordFailure(*email, address);
        return Unauthorized("wrong e-mail or password");
    }
    _throttle.RecordSuccess(*email);
    return IssueIdToken(*account);
}

HttpResponse IdentityService::IssueIdToken(const Account& account) {
    const std::int64_t now = _clock.NowSeconds();
    const std::string idToken =
        _signer.Sign({"id", account.Uid, account.Email, now, now + _settings.IdTokenSeconds, ""});
    return JsonAnswer(200, {{"idToken", idToken}});
}

HttpResponse IdentityService::StartSession(const std::string& idToken) {
    const std::int64_t now = _clock.NowSeconds();
    const auto claims = _signer.Verify(idToken, "id", now);
    if (!claims) {
        return Unauthorized("invalid or expired id token");
    }
    // The signature only proves the account existed when the id token was issued, so it is looked
    // up again.
    if (!_storage.FindAccount(claims->Subject)) {
        return Unauthorized("unknown account");
    }
    // A fresh family for each session start keeps devices apart: revoking one sign-in leaves the
    // account's others alone.
    Issued issued =
        MakeSession(claims->Subject, claims->Email, Base64UrlEncode(RandomBytes(16)), now);
    _storage.InsertRefreshToken(issued.Next);
    return JsonTextAnswer(std::move(issued.AnswerText));
}

IdentityService::Issued IdentityService::MakeSession(const std::string& uid,
                                                     const std::string& email,
                                                     const std::string& family,
                                                     std::int64_t now) const {
    const std::string sessionToken =
        _signer.Sign({"session", uid, email, now, now + _settings.SessionSeconds, family});
    const std::string refreshToken = std::string(kRefreshPrefix) + Base64UrlEncode(RandomBytes(32));
    // The token itself goes only into the answer text; the record to store carries its digest.
    return {JsonText({{"uid", uid},
                      {"email", email},
                      {"sessionToken", sessionToken},
                      {"refreshToken", refreshToken},
                      {"expiresIn", _settings.SessionSeconds}}),
            {DigestHex(refreshToken), family, uid, now + _settings.RefreshSeconds, false, false}};
}

// Spends the token and issues its successor in the same family. A token already spent, whether
// seen at the lookup or discovered when the rotation fails, goes to AnswerSpent instead.
HttpResponse IdentityService::Refresh(const std::string& refreshToken) {
    if (!IsRefreshTokenShaped(refreshToken)) {
        return Unauthorized("invalid refresh token");
    }
    const std::string hash = DigestHex(refreshToken);
    const auto token = _storage.FindRefreshToken(hash);
    if (!token || token->Revoked) {
        return Unauthorized("invalid refresh token");
    }
    const std::int64_t now = _clock.NowSeconds();
    if (!token->Used) {
        if (token->ExpiresAt <= now) {
            return Unauthorized("refresh token expired");
        }
        const auto account = _storage.FindAccount(token->Uid);
        if (!account) {
            return Unauthorized("unknown account");
        }
        Issued issued = MakeSession(account->Uid, account->Email, token->Family, now);
        // Sealed with the token being spent, which a repeat request must present again to open the
        // answer.
        const RefreshAnswer answer{now, _seal.Seal(refreshToken, issued.AnswerText)};
        // The spent mark, the sealed answer and the successor go to the store in one call. On
        // false the freshly made pair is dropped unsent.
        if (_storage.RotateRefreshToken(hash, answer, issued.Next)) {
            return JsonTextAnswer(std::move(issued.AnswerText));
        }
        // Another request spent it a moment ago: answer as a late second device.
    }
    return AnswerSpent(refreshToken, hash, token->Family, now);
}

// Tells a harmless repeat from a reuse: within the grace time the first answer is replayed, so
// both requests end up with the same successor token; otherwise the whole family is revoked.
HttpResponse IdentityService::AnswerSpent(const std::string& refreshToken, const std::string& hash,
                                          const std::string& family, std::int64_t now) {
    // The limit is inclusive: with a grace of 10 seconds, a token used at 100 is still answered at
    // 110 and revokes its family at 111. Zero turns replay off.
    if (const auto answer = _storage.FindRefreshAnswer(hash);
        answer && _settings.RefreshGraceSeconds > 0 &&
        now - answer->UsedAt <= _settings.RefreshGraceSeconds) {
        // Read again because the family may have been revoked since Refresh looked; replaying then
        // would hand out tokens that are already dead.
        const auto current = _storage.FindRefreshToken(hash);
        auto opened = _seal.Open(refreshToken, answer->Sealed);
        if (current && !current->Revoked && opened) {
            return JsonTextAnswer(std::move(*opened));
        }
        // Already revoked, so there is nothing more to revoke. An answer that will not open falls
        // through to the revocation below.
        if (current && current->Revoked) {
            return Unauthorized("invalid refresh token");
        }
    }
    // A spent token came back late: whoever holds the family may have stolen it.
    Revoke(family, now);
    return Unauthorized("refresh token reused; signed out everywhere");
}

void IdentityService::Revoke(const std::string& family, std::int64_t now) {
    // The store's record is what LoadRevocations reads after a restart; the list entry below is
    // what Authenticate consults. A session issued just before `now` expires before that entry
    // does.
    _storage.RevokeRefreshFamily(family, now);
    _revocations.Revoke(family,
                        now + IdentitySettings::kMaxSessionSeconds + kRevocationMarginSeconds);
}

HttpResponse IdentityService::SignOut(const std::string& refreshToken) {
    if (IsRefreshTokenShaped(refreshToken)) {
        // Neither use nor expiry is checked, so an older token still in the store ends its family
        // too.
        if (const auto token = _storage.FindRefreshToken(DigestHex(refreshToken))) {
            Revoke(token->Family, _clock.NowSeconds());
        }
    }
    // Signing out an unknown or spent token leaves nothing to do: the answer is the same.
    return NoContent();
}

std::optional<TokenClaims> IdentityService::Authenticate(const HttpRequest& request) const {
    const auto header = request.Header("authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // The size test comes first: it keeps the comparison inside the header and demands at least
    // one character after the prefix. "bearer abc" passes, "Bearer " alone does not.
    if (!header || header->size() <= kBearer.size() ||
        !std::equal(kBearer.begin(), kBearer.end(), header->begin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
        return std::nullopt;
    }
    const std::int64_t now = _clock.NowSeconds();
    // The kind "session" keeps an id token from being used here, although the same signer made
    // both.
    auto claims = _signer.Verify(std::string_view(*header).substr(kBearer.size()), "session", now);
    // A signed token stays valid until it expires, so signing out takes effect only through this
    // lookup by family.
    if (!claims || _revocations.IsRevoked(claims->Family, now)) {
        return std::nullopt;
    }
    return claims;
}

}  // namespace deepvein::backend

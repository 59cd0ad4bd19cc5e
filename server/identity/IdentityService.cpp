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

std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

HttpResponse Unauthorized(std::string_view message) {
    return JsonError(401, message);
}

}  // namespace

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

IdentityService::IdentityService(Storage& storage, std::string key, IdentitySettings settings)
    : _storage(storage), _signer(std::move(key)), _settings(settings), _hasher(settings.Cost) {
    _settings.SessionSeconds =
        std::clamp<std::int64_t>(_settings.SessionSeconds, 1, IdentitySettings::kMaxSessionSeconds);
}

std::optional<Account> IdentityService::CreateAccount(const std::string& email,
                                                      const std::string& password) {
    Account account{Base64UrlEncode(RandomBytes(21)), email, _hasher.Hash(password)};
    if (_storage.CreateAccount(account)) {
        return account;
    }
    return std::nullopt;  // someone else created it meanwhile
}

HttpResponse IdentityService::SignIn(const std::string& emailText, const std::string& password,
                                     const std::string& address) {
    const auto email = NormaliseEmail(emailText);
    if (!email) {
        return JsonError(400, "not an e-mail address");
    }
    if (CodePoints(password) < kMinPasswordChars || password.size() > kMaxPasswordBytes) {
        return JsonError(400, "the password must have 8 to 1024 characters");
    }
    const auto now = LoginThrottle::Clock::now();
    if (const auto wait = _throttle.RetryAfter(*email, address, now); wait.count() > 0) {
        HttpResponse response = JsonError(429, "too many failed sign-ins; try again later");
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
        response.Headers.emplace_back("Retry-After", std::to_string(seconds));
        return response;
    }
    std::optional<Account> account = _storage.FindAccountByEmail(*email);
    if (!account) {
        account = CreateAccount(*email, password);
        if (!account) {
            account = _storage.FindAccountByEmail(*email);
        } else {
            _throttle.RecordSuccess(*email);
            return IssueIdToken(*account);
        }
    }
    if (!account || !_hasher.Verify(account->PasswordHash, password)) {
        _throttle.RecordFailure(*email, address, now);
        return Unauthorized("wrong e-mail or password");
    }
    _throttle.RecordSuccess(*email);
    return IssueIdToken(*account);
}

HttpResponse IdentityService::IssueIdToken(const Account& account) {
    const std::int64_t now = UnixNow();
    const std::string idToken =
        _signer.Sign({"id", account.Uid, account.Email, now, now + _settings.IdTokenSeconds});
    return JsonAnswer(200, {{"idToken", idToken}});
}

HttpResponse IdentityService::StartSession(const std::string& idToken) {
    const auto claims = _signer.Verify(idToken, "id", UnixNow());
    if (!claims) {
        return Unauthorized("invalid or expired id token");
    }
    if (!_storage.FindAccount(claims->Subject)) {
        return Unauthorized("unknown account");
    }
    return IssueSession(claims->Subject, claims->Email, Base64UrlEncode(RandomBytes(16)));
}

HttpResponse IdentityService::IssueSession(const std::string& uid, const std::string& email,
                                           const std::string& family) {
    const std::int64_t now = UnixNow();
    const std::string sessionToken =
        _signer.Sign({"session", uid, email, now, now + _settings.SessionSeconds});
    const std::string refreshToken = std::string(kRefreshPrefix) + Base64UrlEncode(RandomBytes(32));
    _storage.InsertRefreshToken(
        {DigestHex(refreshToken), family, uid, now + _settings.RefreshSeconds, false, false});
    return JsonAnswer(200, {{"uid", uid},
                            {"email", email},
                            {"sessionToken", sessionToken},
                            {"refreshToken", refreshToken},
                            {"expiresIn", _settings.SessionSeconds}});
}

HttpResponse IdentityService::Refresh(const std::string& refreshToken) {
    if (!refreshToken.starts_with(kRefreshPrefix) || refreshToken.size() > 256) {
        return Unauthorized("invalid refresh token");
    }
    const std::string hash = DigestHex(refreshToken);
    const auto token = _storage.FindRefreshToken(hash);
    if (!token || token->Revoked) {
        return Unauthorized("invalid refresh token");
    }
    if (token->Used || !_storage.ConsumeRefreshToken(hash)) {
        // A spent token came back: whoever holds the family may have stolen it.
        _storage.RevokeRefreshFamily(token->Family);
        return Unauthorized("refresh token reused; signed out everywhere");
    }
    if (token->ExpiresAt <= UnixNow()) {
        return Unauthorized("refresh token expired");
    }
    const auto account = _storage.FindAccount(token->Uid);
    if (!account) {
        return Unauthorized("unknown account");
    }
    return IssueSession(account->Uid, account->Email, token->Family);
}

HttpResponse IdentityService::SignOut(const std::string& refreshToken) {
    if (refreshToken.starts_with(kRefreshPrefix) && refreshToken.size() <= 256) {
        if (const auto token = _storage.FindRefreshToken(DigestHex(refreshToken))) {
            _storage.RevokeRefreshFamily(token->Family);
        }
    }
    // Signing out an unknown or spent token leaves nothing to do: the answer is the same.
    return NoContent();
}

std::optional<TokenClaims> IdentityService::Authenticate(const HttpRequest& request) const {
    const auto header = request.Header("authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!header || header->size() <= kBearer.size() ||
        !std::equal(kBearer.begin(), kBearer.end(), header->begin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
        return std::nullopt;
    }
    return _signer.Verify(std::string_view(*header).substr(kBearer.size()), "session", UnixNow());
}

}  // namespace deepvein::backend

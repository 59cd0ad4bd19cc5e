#include "server/identity/IdentityService.h"

#include <algorithm>
#include <chrono>

#include "server/http/JsonAnswer.h"
#include "server/identity/Email.h"
#include "server/identity/Sodium.h"

namespace deepvein::server {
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
    : storage_(storage), signer_(std::move(key)), settings_(settings), hasher_(settings.Cost) {
    settings_.SessionSeconds =
        std::clamp<std::int64_t>(settings_.SessionSeconds, 1, IdentitySettings::kMaxSessionSeconds);
}

std::optional<Account> IdentityService::CreateAccount(const std::string& email,
                                                      const std::string& password) {
    Account account{Base64UrlEncode(RandomBytes(21)), email, hasher_.Hash(password)};
    if (storage_.CreateAccount(account)) {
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
    if (const auto wait = throttle_.RetryAfter(*email, address, now); wait.count() > 0) {
        HttpResponse response = JsonError(429, "too many failed sign-ins; try again later");
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
        response.Headers.emplace_back("Retry-After", std::to_string(seconds));
        return response;
    }
    std::optional<Account> account = storage_.FindAccountByEmail(*email);
    if (!account) {
        account = CreateAccount(*email, password);
        if (!account) {
            account = storage_.FindAccountByEmail(*email);
        } else {
            throttle_.RecordSuccess(*email);
            return IssueIdToken(*account);
        }
    }
    if (!account || !hasher_.Verify(account->PasswordHash, password)) {
        throttle_.RecordFailure(*email, address, now);
        return Unauthorized("wrong e-mail or password");
    }
    throttle_.RecordSuccess(*email);
    return IssueIdToken(*account);
}

HttpResponse IdentityService::IssueIdToken(const Account& account) {
    const std::int64_t now = UnixNow();
    const std::string idToken =
        signer_.Sign({"id", account.Uid, account.Email, now, now + settings_.IdTokenSeconds});
    return JsonAnswer(200, {{"idToken", idToken}});
}

HttpResponse IdentityService::StartSession(const std::string& idToken) {
    const auto claims = signer_.Verify(idToken, "id", UnixNow());
    if (!claims) {
        return Unauthorized("invalid or expired id token");
    }
    if (!storage_.FindAccount(claims->Subject)) {
        return Unauthorized("unknown account");
    }
    return IssueSession(claims->Subject, claims->Email, Base64UrlEncode(RandomBytes(16)));
}

HttpResponse IdentityService::IssueSession(const std::string& uid, const std::string& email,
                                           const std::string& family) {
    const std::int64_t now = UnixNow();
    const std::string sessionToken =
        signer_.Sign({"session", uid, email, now, now + settings_.SessionSeconds});
    const std::string refreshToken = std::string(kRefreshPrefix) + Base64UrlEncode(RandomBytes(32));
    storage_.InsertRefreshToken(
        {DigestHex(refreshToken), family, uid, now + settings_.RefreshSeconds, false, false});
    return JsonAnswer(200, {{"uid", uid},
                            {"email", email},
                            {"sessionToken", sessionToken},
                            {"refreshToken", refreshToken},
                            {"expiresIn", settings_.SessionSeconds}});
}

HttpResponse IdentityService::Refresh(const std::string& refreshToken) {
    if (!refreshToken.starts_with(kRefreshPrefix) || refreshToken.size() > 256) {
        return Unauthorized("invalid refresh token");
    }
    const std::string hash = DigestHex(refreshToken);
    const auto token = storage_.FindRefreshToken(hash);
    if (!token || token->Revoked) {
        return Unauthorized("invalid refresh token");
    }
    if (token->Used || !storage_.ConsumeRefreshToken(hash)) {
        // A spent token came back: whoever holds the family may have stolen it.
        storage_.RevokeRefreshFamily(token->Family);
        return Unauthorized("refresh token reused; signed out everywhere");
    }
    if (token->ExpiresAt <= UnixNow()) {
        return Unauthorized("refresh token expired");
    }
    const auto account = storage_.FindAccount(token->Uid);
    if (!account) {
        return Unauthorized("unknown account");
    }
    return IssueSession(account->Uid, account->Email, token->Family);
}

HttpResponse IdentityService::SignOut(const std::string& refreshToken) {
    if (refreshToken.starts_with(kRefreshPrefix) && refreshToken.size() <= 256) {
        if (const auto token = storage_.FindRefreshToken(DigestHex(refreshToken))) {
            storage_.RevokeRefreshFamily(token->Family);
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
    return signer_.Verify(std::string_view(*header).substr(kBearer.size()), "session", UnixNow());
}

}  // namespace deepvein::server

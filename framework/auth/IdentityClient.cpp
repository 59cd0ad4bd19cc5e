/*
 * Holds the signed-in user with a session token and a refresh token, and renews them before they
 * expire. An id token, given directly or obtained with an e-mail and password, is traded by
 * StartSession for a grant; Accept stores a grant, whether it comes from there or from a refresh.
 * OnFrame drives the rest: it sends a refresh when one is due and raises the state-change event
 * that is pending. While a remembered sign-in is being restored, that event is held back, so
 * listeners do not see an empty user too early.
 */
#include "framework/auth/IdentityClient.h"

#include <utility>

#include "engine/web/WebClient.h"
#include "framework/auth/IdentityRequests.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/log/Log.h"

namespace deepvein {
namespace {

// A refresh that cannot reach the service is tried again after this long.
constexpr std::chrono::seconds kRetryDelay{5};
// The session is renewed this long before it would expire (or halfway, for short sessions).
constexpr std::int64_t kRefreshMarginSeconds = 60;

// 3600 seconds give 3540, a minute early; 90 give 45, as the fixed margin would leave too little.
// At 120 both rules give 60.
std::chrono::seconds RefreshAfter(std::int64_t expiresIn) {
    const std::int64_t after =
        expiresIn > 2 * kRefreshMarginSeconds ? expiresIn - kRefreshMarginSeconds : expiresIn / 2;
    return std::chrono::seconds(after);
}

// The service refused the token itself (unknown, expired, reused or revoked): no retry helps.
bool IsRefused(const engine::WebResponse& response) {
    // 408 (timeout) and 429 (too many requests) are 4xx too, but do not count as a refusal, so the
    // token is kept and tried again.
    return response.result == engine::WebResult::HttpError && response.status >= 400 &&
           response.status < 500 && response.status != 408 && response.status != 429;
}

}  // namespace

IdentityClient::IdentityClient(engine::WebClient& web, BackendAddress address,
                               RememberedSignIn& remembered, engine::EventView<> frames,
                               Clock clock)
    : _web(web),
      _address(std::move(address)),
      _remembered(remembered),
      _clock(std::move(clock)),
      _frames(frames.Subscribe([this] { OnFrame(); })) {}

IdentityClient::~IdentityClient() = default;

engine::Subscription IdentityClient::SubscribeStateChanged(std::function<void()> handler) {
    engine::Subscription subscription = _stateChangedEvent.Subscribe(std::move(handler));
    if (!_restoreStarted) {
        BeginRestore();
    }
    Notify();
    return subscription;
}

void IdentityClient::BeginRestore() {
    _restoreStarted = true;
    if (_user || !_remembered.Token()) {
        return;
    }
    _restoring = true;
    SendRefresh(*_remembered.Token());
}

void IdentityClient::OnFrame() {
    if (auto error = _remembered.TakeError()) {
        Log::Warning("Cannot remember the sign-in: " + *error);
    }
    // One refresh at a time; an empty token means that there is no session to renew.
    if (!_refreshRequest && !_refreshToken.empty() && _clock() >= _refreshAt) {
        SendRefresh(_refreshToken);
    }
    if (_notifyPending && !_restoring) {
        // Cleared before raising, so that a notification requested by a handler is not wiped
        // afterwards.
        _notifyPending = false;
        _stateChangedEvent.Raise();
    }
}

void IdentityClient::SendRefresh(const std::string& refreshToken) {
    _refreshRequest =
        _web.Send(identity::RefreshSession(_address, refreshToken),
                  [this](const engine::WebResponse& response) { OnRefreshed(response); });
}

void IdentityClient::OnRefreshed(const engine::WebResponse& response) {
    _refreshRequest = {};
    if (auto grant = identity::ReadGrant(response)) {
        // A plain renewal returns the same user and stays silent; only the tokens change.
        const bool changed = !_user || *_user != grant->user;
        Accept(*grant);
        if (changed) {
            Notify();
        }
        _restoring = false;
        return;
    }
    if (IsRefused(response)) {
        // Revoked or expired elsewhere: this device is signed out and must ask again.
        Log::Warning("Sign-in expired: " + identity::FailureText(response));
        const bool wasSignedIn = _user.has_value();
        ClearSession();
        _remembered.Forget();
        if (wasSignedIn || _restoring) {
            Notify();
        }
        _restoring = false;
        return;
    }
    Log::Warning("Session refresh failed, retrying: " + identity::FailureText(response));
    if (_restoring) {
        // Nothing signed in yet to keep a refresh token on; keep trying the remembered one.
        _refreshToken = _remembered.Token().value_or(std::string());
        _restoring = !_refreshToken.empty();
    }
    _refreshAt = _clock() + kRetryDelay;
}

void IdentityClient::SessionRefused(const std::string& sessionToken) {
    // A refusal of an older token is ignored, as it has been replaced since. Otherwise the refresh
    // is only made due, and the next OnFrame sends it unless one is running.
    if (!sessionToken.empty() && sessionToken == _sessionToken && !_refreshToken.empty()) {
        _refreshAt = _clock();
    }
}

void IdentityClient::SignInWithCredential(const std::string& idToken, Completion completion) {
    CancelSignIn();
    StartSession(idToken, std::move(completion));
}

void IdentityClient::SignInWithEmailAndPassword(const std::string& email,
                                                const std::string& password,
                                                Completion completion) {
    CancelSignIn();
    _signInCompletion = std::move(completion);
    _signInRequest =
        _web.Send(identity::SignInWithPassword(_address, email, password),
                  [this](const engine::WebResponse& response) {
                      // Moved out first, because StartSession fills _signInCompletion again for
                      // the second request.
                      Completion completion = std::exchange(_signInCompletion, nullptr);
                      _signInRequest = {};
                      if (auto idToken = identity::ReadIdToken(response)) {
                          StartSession(*idToken, std::move(completion));
                      } else if (completion) {
                          completion(SignInOutcome::Failed, identity::FailureText(response));
                      }
                  });
}

void IdentityClient::StartSession(const std::string& idToken, Completion completion) {
    _signInCompletion = std::move(completion);
    _signInRequest = _web.Send(
        identity::StartSession(_address, idToken), [this](const engine::WebResponse& response) {
            Completion completion = std::exchange(_signInCompletion, nullptr);
            _signInRequest = {};
            auto grant = identity::ReadGrant(response);
            if (!grant) {
                if (completion) {
                    completion(SignInOutcome::Failed, identity::FailureText(response));
                }
                return;
            }
            const bool changed = !_user || *_user != grant->user;
            // The user and tokens are in place before the completion runs; listeners hear of the
            // change through OnFrame.
            Accept(*grant);
            if (changed) {
                Notify();
            }
            if (completion) {
                completion(SignInOutcome::Succeeded, {});
            }
        });
}

void IdentityClient::Accept(const SessionGrant& grant) {
    _user = grant.user;
    _sessionToken = grant.sessionToken;
    _refreshToken = grant.refreshToken;
    _refreshAt = _clock() + RefreshAfter(grant.expiresIn);
    // The new refresh token replaces the old one in memory and in the remembered sign-in, so a
    // later restore uses the latest.
    _remembered.Remember(grant.refreshToken);
}

void IdentityClient::SignOut() {
    CancelSignIn();
    // Dropped so that a late answer cannot sign the user in again through Accept.
    _refreshRequest = {};
    _restoring = false;
    // During a restore _refreshToken can still be empty, so the remembered one is revoked. It has
    // to be read before Forget below.
    const std::string refreshToken =
        !_refreshToken.empty() ? _refreshToken : _remembered.Token().value_or("");
    if (!refreshToken.empty()) {
        // Revoked at the service even though nobody waits for the answer.
        _web.Send(identity::EndSession(_address, refreshToken)).Detach();
    }
    const bool wasSignedIn = _user.has_value();
    ClearSession();
    _remembered.Forget();
    if (wasSignedIn) {
        Notify();
    }
}

// Leaves the remembered token alone; callers forget it themselves. With _refreshToken empty,
// OnFrame sends no more refreshes.
void IdentityClient::ClearSession() {
    _user.reset();
    _sessionToken.clear();
    _refreshToken.clear();
}

void IdentityClient::CancelSignIn() {
    if (!_signInRequest) {
        return;
    }
    // Dropping the handle means that the request's own callback is not called, so the completion
    // is told here.
    _signInRequest = {};
    if (Completion completion = std::exchange(_signInCompletion, nullptr)) {
        completion(SignInOutcome::Canceled, {});
    }
}

}  // namespace deepvein

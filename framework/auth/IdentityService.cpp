/*
 * Holds the signed-in user and session, and drives both from web answers and a frame tick. The
 * first subscriber starts a restore if a refresh token is remembered; later OnFrame sends a
 * refresh once refreshAt_ is reached. Sign-ins and refreshes that succeed both go through Accept,
 * which replaces user, tokens and refresh time together. Changes are not announced where they
 * happen: Notify marks them, and OnFrame raises the event when no restore is running.
 */
#include "framework/auth/IdentityService.h"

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

// Leaves a full minute for the renewal when the lifetime allows it: 3600 gives 3540 and 121 gives
// 61. From 120 down half is used, so 100 gives 50, and a positive lifetime never gives a negative
// delay.
std::chrono::seconds RefreshAfter(std::int64_t expiresIn) {
    const std::int64_t after =
        expiresIn > 2 * kRefreshMarginSeconds ? expiresIn - kRefreshMarginSeconds : expiresIn / 2;
    return std::chrono::seconds(after);
}

// The service refused the token itself (unknown, expired, reused or revoked): no retry helps.
bool IsRefused(const engine::WebResponse& response) {
    // 408 and 429 are about timing, not about the token, so they are left to the retry, as are 5xx
    // answers and transport errors. A 401 counts as refused, a 503 does not.
    return response.result == engine::WebResult::HttpError && response.status >= 400 &&
           response.status < 500 && response.status != 408 && response.status != 429;
}

}  // namespace

IdentityService::IdentityService(engine::WebClient& web, BackendAddress address,
                                 RememberedSignIn& remembered, engine::EventView<> frames,
                                 Clock clock)
    : web_(web),
      address_(std::move(address)),
      remembered_(remembered),
      clock_(std::move(clock)),
      frames_(frames.Subscribe([this] { OnFrame(); })) {}

IdentityService::~IdentityService() = default;

engine::Subscription IdentityService::SubscribeStateChanged(std::function<void()> handler) {
    engine::Subscription subscription = stateChangedEvent_.Subscribe(std::move(handler));
    if (!restoreStarted_) {
        BeginRestore();
    }
    Notify();
    return subscription;
}

void IdentityService::BeginRestore() {
    restoreStarted_ = true;
    // In these cases restoring_ stays false, so the first notification is not held back.
    if (user_ || !remembered_.Token()) {
        return;
    }
    restoring_ = true;
    SendRefresh(*remembered_.Token());
}

void IdentityService::OnFrame() {
    if (auto error = remembered_.TakeError()) {
        Log::Warning("Cannot remember the sign-in: " + *error);
    }
    // The check of refreshRequest_ keeps a second refresh from going out with the same token while
    // an answer is pending. refreshToken_ is empty when signed out and during the first restore
    // attempt.
    if (!refreshRequest_ && !refreshToken_.empty() && clock_() >= refreshAt_) {
        SendRefresh(refreshToken_);
    }
    if (notifyPending_ && !restoring_) {
        // Cleared before the raise, so a change that a handler makes is kept for the next frame.
        // Several changes before a frame end in one raise.
        notifyPending_ = false;
        stateChangedEvent_.Raise();
    }
}

void IdentityService::SendRefresh(const std::string& refreshToken) {
    refreshRequest_ =
        web_.Send(identity::RefreshSession(address_, refreshToken),
                  [this](const engine::WebResponse& response) { OnRefreshed(response); });
}

void IdentityService::OnRefreshed(const engine::WebResponse& response) {
    refreshRequest_ = {};
    if (auto grant = identity::ReadGrant(response)) {
        // A routine renewal for the same user stays silent. After a restore user_ was still empty,
        // so that counts as a change.
        const bool changed = !user_ || *user_ != grant->user;
        Accept(*grant);
        if (changed) {
            Notify();
        }
        restoring_ = false;
        return;
    }
    if (IsRefused(response)) {
        // Revoked or expired elsewhere: this device is signed out and must ask again.
        Log::Warning("Sign-in expired: " + identity::FailureText(response));
        const bool wasSignedIn = user_.has_value();
        ClearSession();
        remembered_.Forget();
        if (wasSignedIn || restoring_) {
            Notify();
        }
        restoring_ = false;
        return;
    }
    Log::Warning("Session refresh failed, retrying: " + identity::FailureText(response));
    if (restoring_) {
        // Nothing signed in yet to keep a refresh token on; keep trying the remembered one.
        refreshToken_ = *remembered_.Token();
    }
    // During a restore restoring_ stays set here, so the notification waits through the retries
    // until the service accepts or refuses the token.
    refreshAt_ = clock_() + kRetryDelay;
}

void IdentityService::SignInWithCredential(const std::string& idToken, Completion completion) {
    CancelSignIn();
    StartSession(idToken, std::move(completion));
}

void IdentityService::SignInWithEmailAndPassword(const std::string& email,
                                                 const std::string& password,
                                                 Completion completion) {
    CancelSignIn();
    signInCompletion_ = std::move(completion);
    signInRequest_ =
        web_.Send(identity::SignInWithPassword(address_, email, password),
                  [this](const engine::WebResponse& response) {
                      // The completion is taken out and the handle emptied before going on,
                      // because StartSession fills both members again for the second step.
                      // CancelSignIn therefore works during either step.
                      Completion completion = std::exchange(signInCompletion_, nullptr);
                      signInRequest_ = {};
                      if (auto idToken = identity::ReadIdToken(response)) {
                          StartSession(*idToken, std::move(completion));
                      } else if (completion) {
                          completion(SignInOutcome::Failed, identity::FailureText(response));
                      }
                  });
}

// The second step of the password path and the only one of the credential path. It overwrites
// signInCompletion_ without calling it, so a caller must have cancelled or taken out the earlier
// one.
void IdentityService::StartSession(const std::string& idToken, Completion completion) {
    signInCompletion_ = std::move(completion);
    signInRequest_ = web_.Send(
        identity::StartSession(address_, idToken), [this](const engine::WebResponse& response) {
            Completion completion = std::exchange(signInCompletion_, nullptr);
            signInRequest_ = {};
            auto grant = identity::ReadGrant(response);
            if (!grant) {
                if (completion) {
                    completion(SignInOutcome::Failed, identity::FailureText(response));
                }
                return;
            }
            const bool changed = !user_ || *user_ != grant->user;
            Accept(*grant);
            if (changed) {
                Notify();
            }
            if (completion) {
                completion(SignInOutcome::Succeeded, {});
            }
        });
}

void IdentityService::Accept(const SessionGrant& grant) {
    user_ = grant.user;
    sessionToken_ = grant.sessionToken;
    refreshToken_ = grant.refreshToken;
    refreshAt_ = clock_() + RefreshAfter(grant.expiresIn);
    // The remembered token has to change along with refreshToken_, or the next run would try to
    // restore with one that was already used.
    remembered_.Remember(grant.refreshToken);
}

void IdentityService::SignOut() {
    CancelSignIn();
    refreshRequest_ = {};
    restoring_ = false;
    // During the first restore attempt refreshToken_ is still empty, so the remembered token is
    // the one to revoke. It must be read before Forget drops it.
    const std::string refreshToken =
        !refreshToken_.empty() ? refreshToken_ : remembered_.Token().value_or("");
    if (!refreshToken.empty()) {
        // Revoked at the service even though nobody waits for the answer.
        web_.Send(identity::EndSession(address_, refreshToken)).Detach();
    }
    const bool wasSignedIn = user_.has_value();
    ClearSession();
    remembered_.Forget();
    // Without a user there is no change to report. A notification held back by a restore still
    // goes out on the next frame, since restoring_ is now false.
    if (wasSignedIn) {
        Notify();
    }
}

void IdentityService::ClearSession() {
    user_.reset();
    sessionToken_.clear();
    refreshToken_.clear();
}

void IdentityService::CancelSignIn() {
    if (!signInRequest_) {
        return;
    }
    signInRequest_ = {};
    if (Completion completion = std::exchange(signInCompletion_, nullptr)) {
        completion(SignInOutcome::Canceled, {});
    }
}

}  // namespace deepvein

#pragma once

// The game's client of the backend's identity service, alive for the whole process like the
// service it stands for: who is signed in, their session (refreshed before it expires), the
// remembered sign-in of a returning player, and the state-change notification that drives the
// sign-in. Scenes come and go around it; a sign-out's scene reload finds it signed out.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/web/WebRequestHandle.h"
#include "framework/auth/AuthUser.h"
#include "framework/auth/ISessionTokenSource.h"
#include "framework/auth/SessionGrant.h"
#include "framework/server/BackendAddress.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class RememberedSignIn;

// How a sign-in request ended; a success is reported again by the state-change notification.
enum class SignInOutcome { Succeeded, Failed, Canceled };

class IdentityClient final : public ISessionTokenSource {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Called on the main thread; `error` is set when the outcome is Failed.
    using Completion = std::function<void(SignInOutcome, const std::string& error)>;

    // `frames` is raised once a frame on the main thread (the engine's services event).
    IdentityClient(engine::WebClient& web, BackendAddress address, RememberedSignIn& remembered,
                   engine::EventView<> frames, Clock clock = std::chrono::steady_clock::now);
    ~IdentityClient() override;
    IdentityClient(const IdentityClient&) = delete;
    IdentityClient& operator=(const IdentityClient&) = delete;

    // The handler runs on the main thread whenever the signed-in user changes, and once soon
    // after subscribing. A remembered sign-in is restored before that first notification.
    [[nodiscard]] engine::Subscription SubscribeStateChanged(std::function<void()> handler);

    const std::optional<AuthUser>& CurrentUser() const { return _user; }
    std::string SessionToken() const override { return _sessionToken; }
    std::string SessionUid() const override { return _user ? _user->uid : std::string(); }
    void SessionRefused(const std::string& sessionToken) override;

    // A session for the id token the account chooser's sign-in produced.
    void SignInWithCredential(const std::string& idToken, Completion completion);
    // The developer path: e-mail and password straight to a session.
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    Completion completion);
    // Revokes the refresh token at the service, forgets it here and on disk, and reports the
    // change. A sign-in still running is cancelled.
    void SignOut();

private:
    void OnFrame();
    void BeginRestore();
    void SendRefresh(const std::string& refreshToken);
    void OnRefreshed(const engine::WebResponse& response);
    void StartSession(const std::string& idToken, Completion completion);
    void Accept(const SessionGrant& grant);
    void ClearSession();
    void CancelSignIn();
    void Notify() { _notifyPending = true; }

    engine::Event<> _stateChangedEvent;
    engine::WebClient& _web;
    BackendAddress _address;
    RememberedSignIn& _remembered;
    Clock _clock;
    std::optional<AuthUser> _user;
    std::string _sessionToken;
    std::string _refreshToken;
    std::chrono::steady_clock::time_point _refreshAt{};
    engine::WebRequestHandle _refreshRequest;
    engine::WebRequestHandle _signInRequest;
    Completion _signInCompletion;
    bool _restoreStarted = false;
    bool _restoring = false;  // the remembered sign-in is being tried; notifications wait
    bool _notifyPending = false;
    engine::Subscription _frames;  // last: no frame can arrive before the rest exists
};

}  // namespace deepvein

#pragma once

// The game's one sign-in component, driven by the identity service's state-change notification:
// nobody signed in starts the account choice (or the developer account's sign-in), a newly
// signed-in user raises AuthEvent. Sign-out revokes the session, disconnects the account choice
// and reloads the scene, so the game starts over at its start-up sequence. A session the service
// stops renewing mid-run is not a sign-out: the account stays the run's, SessionLostEvent tells
// the game, and only the player's SignInAgain asks for an account; the same account carries on,
// another one starts the game over from its own document.

#include <memory>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "framework/auth/AuthSettings.h"
#include "framework/auth/AuthUser.h"
#include "framework/auth/IAuthificator.h"

namespace deepvein::engine {
class Platform;
}

namespace deepvein {

class AccountPicker;
class IdentityClient;
struct AccountPickerResult;

class FirebaseAuthificator : public engine::Component, public IAuthificator {
public:
    // The service and the picker live for the whole process; `platform` reloads the scene.
    FirebaseAuthificator(IdentityClient& service, AccountPicker& picker, engine::Platform& platform,
                         AuthSettings settings);
    ~FirebaseAuthificator() override;

    // Configures the picker (once per process) and starts listening to the service.
    void Initialize() override;
    // Starts the interactive account choice.
    void SignInWithGoogle();
    void SignOut() override;
    void SignInAgain() override;

    engine::EventView<> AuthEvent() override { return engine::EventView(_authEvent); }
    engine::EventView<> SignInStoppedEvent() override {
        return engine::EventView(_signInStoppedEvent);
    }
    engine::EventView<> SessionLostEvent() override { return engine::EventView(_sessionLostEvent); }
    bool IsSessionLost() const override { return _sessionLost; }

    bool IsSignedIn() const override { return _user.has_value(); }
    const std::string& Email() const override;
    const std::string& AuthUID() const override;
    std::string SessionToken() const override;

protected:
    void OnDestroy() override;

private:
    void OnStateChanged();
    void OnPickerResult(const AccountPickerResult& result);
    void SignInWithCredential(const std::string& idToken);
    void SignInWithEmailAndPassword();
    // The account choice, or the developer account's sign-in.
    void AskForAccount();

    engine::Event<> _authEvent;
    engine::Event<> _signInStoppedEvent;
    engine::Event<> _sessionLostEvent;
    IdentityClient& _service;
    AccountPicker& _picker;
    engine::Platform& _platform;
    AuthSettings _settings;
    IdentityClient* _auth = nullptr;  // the service while listening; null after sign-out
    std::optional<AuthUser> _user;    // the run's account; kept while its session is lost
    bool _sessionLost = false;
    engine::Subscription _stateChanged;
    // Completions of requests started here check it: the process-long services may answer after
    // this component is gone.
    std::shared_ptr<FirebaseAuthificator*> _life = std::make_shared<FirebaseAuthificator*>(this);
};

}  // namespace deepvein

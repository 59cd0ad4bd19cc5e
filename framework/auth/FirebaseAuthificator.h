#pragma once

// The game's one sign-in component, driven by the identity service's state-change notification:
// nobody signed in starts the account choice (or the developer account's sign-in), a newly
// signed-in user raises AuthEvent. Sign-out revokes the session, disconnects the account choice
// and reloads the scene, so the game starts over at its start-up sequence.

#include <memory>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "framework/auth/AuthSettings.h"
#include "framework/auth/AuthUser.h"

namespace deepvein::engine {
class Platform;
}

namespace deepvein {

class AccountPicker;
class IdentityClient;
struct AccountPickerResult;

class FirebaseAuthificator : public engine::Component {
public:
    // The service and the picker live for the whole process; `platform` reloads the scene.
    FirebaseAuthificator(IdentityClient& service, AccountPicker& picker, engine::Platform& platform,
                         AuthSettings settings);
    ~FirebaseAuthificator() override;

    // Configures the picker (once per process) and starts listening to the service.
    void Initialize();
    // Starts the interactive account choice.
    void SignInWithGoogle();
    // Signs out of everything and starts the game over.
    void SignOut();

    // Raised each time a user becomes signed in, after the user is set.
    engine::EventView<> AuthEvent() { return engine::EventView(_authEvent); }

    // Both need a signed-in user (read them after AuthEvent).
    const std::string& Email() const { return _user->email; }
    const std::string& AuthUID() const { return _user->uid; }
    bool IsSignedIn() const { return _user.has_value(); }
    // The session of the signed-in user, for the document store; empty without one.
    std::string SessionToken() const;

protected:
    void OnDestroy() override;

private:
    void OnStateChanged();
    void OnPickerResult(const AccountPickerResult& result);
    void SignInWithCredential(const std::string& idToken);
    void SignInWithEmailAndPassword();

    engine::Event<> _authEvent;
    IdentityClient& _service;
    AccountPicker& _picker;
    engine::Platform& _platform;
    AuthSettings _settings;
    IdentityClient* _auth = nullptr;  // the service while listening; null after sign-out
    std::optional<AuthUser> _user;
    engine::Subscription _stateChanged;
    // Completions of requests started here check it: the process-long services may answer after
    // this component is gone.
    std::shared_ptr<FirebaseAuthificator*> _life = std::make_shared<FirebaseAuthificator*>(this);
};

}  // namespace deepvein

/*
 * Turns the identity service's state changes into the game's sign-in events and decides when to
 * ask for an account. OnStateChanged compares the service's current user with _user: no user leads
 * to AskForAccount, a new one raises AuthEvent, and one that vanishes marks the session lost. The
 * picker's id token goes to SignInWithCredential, and its success comes back as another state
 * change, not as a direct result. Initialize has to run first, because _auth is null until then
 * and again after SignOut, and OnStateChanged and SignInAgain do nothing while it is.
 */
#include "framework/auth/FirebaseAuthificator.h"

#include <utility>

#include "engine/core/EngineLog.h"
#include "engine/platform/Platform.h"
#include "framework/auth/AccountPicker.h"
#include "framework/auth/IdentityClient.h"
#include "framework/log/Log.h"

namespace deepvein {

FirebaseAuthificator::FirebaseAuthificator(IdentityClient& service, AccountPicker& picker,
                                           engine::Platform& platform, AuthSettings settings)
    : _service(service), _picker(picker), _platform(platform), _settings(std::move(settings)) {}

FirebaseAuthificator::~FirebaseAuthificator() = default;

void FirebaseAuthificator::Initialize() {
    // A second run in the same process (after a sign-out) keeps the first configuration.
    if (!_picker.HasConfiguration()) {
        _picker.SetConfiguration(
            AccountPickerConfiguration{_settings.webClientId, false, true, true});
    }
    _auth = &_service;
    _stateChanged = _auth->SubscribeStateChanged([this] { OnStateChanged(); });
}

const std::string& FirebaseAuthificator::Email() const {
    static const std::string none;
    return _user ? _user->email : none;
}

const std::string& FirebaseAuthificator::AuthUID() const {
    static const std::string none;
    return _user ? _user->uid : none;
}

std::string FirebaseAuthificator::SessionToken() const {
    return _auth != nullptr ? _auth->SessionToken() : std::string();
}

void FirebaseAuthificator::OnStateChanged() {
    if (_auth == nullptr) {
        return;
    }
    const std::optional<AuthUser> current = _auth->CurrentUser();
    if (_sessionLost) {
        if (!current) {
            return;  // still waiting for the player
        }
        _sessionLost = false;
        // The uid decides, not the whole user, so a changed e-mail still counts as the same
        // account.
        if (_user && current->uid == _user->uid) {
            Log::Info("Signed in again: " + current->uid);
            _user = current;
            _authEvent.Raise();
            return;
        }
        // This run's progress is the other account's: the game starts over from this one's.
        Log::Info("Signed in as another account: " + current->uid);
        _user = current;
        _authEvent.Raise();
        _platform.RequestSceneReload();
        return;
    }
    // Compares uid and e-mail, so a new e-mail on the same uid raises AuthEvent too. On a first
    // run with nobody signed in both sides are empty, and control goes straight to the request for
    // an account below.
    if (current != _user) {
        const bool signedIn = current.has_value();
        if (!signedIn && _user) {
            // Not asked for here: the service would not renew the session.
            Log::Warning("Session lost: " + _user->uid);
            // _user is left set, so Email and AuthUID still answer; returning here keeps the game
            // from asking by itself.
            _sessionLost = true;
            _sessionLostEvent.Raise();
            return;
        }
        _user = current;
        if (signedIn) {
            Log::Info("Signed in: " + _user->uid);
            _picker.SignInSilently();
            _authEvent.Raise();
        }
    }
    // A handler of AuthEvent may have signed out already.
    if (_auth != nullptr && !_auth->CurrentUser()) {
        Log::Info("Authorization platform");
        AskForAccount();
    }
}

void FirebaseAuthificator::AskForAccount() {
    if (_settings.HasDeveloperAccount()) {
        SignInWithEmailAndPassword();
    } else {
        SignInWithGoogle();
    }
}

void FirebaseAuthificator::SignInAgain() {
    if (_auth == nullptr || _auth->CurrentUser()) {
        return;
    }
    Log::Info("Sign in again");
    // Suggest has to come before the choice opens, since SignIn reads the e-mail then.
    if (_sessionLost && _user) {
        _picker.Suggest(_user->email);
    }
    AskForAccount();
}

void FirebaseAuthificator::SignInWithGoogle() {
    Log::Info("Authorization request with google");
    // The weak pointer expires with this component, so a picker answer that comes later is
    // dropped.
    std::weak_ptr<FirebaseAuthificator*> life = _life;
    _picker.SignIn([life](const AccountPickerResult& result) {
        if (auto self = life.lock()) {
            (*self)->OnPickerResult(result);
        }
    });
}

void FirebaseAuthificator::OnPickerResult(const AccountPickerResult& result) {
    switch (result.status) {
        case AccountPickerResult::Status::Failed:
            if (result.innerError) {
                engine::EngineLog::Error("Authentication got Error: " + result.innerError->status +
                                         " " + result.innerError->message);
                // The picker has already stored the failure and the typed e-mail, so the new
                // choice opens with both. This repeats until the player succeeds or cancels, or a
                // failure has no inner error.
                SignInWithGoogle();
            } else {
                engine::EngineLog::Error("Authentication got Unexpected Exception?!? " +
                                         result.description);
                _signInStoppedEvent.Raise();
            }
            return;
        case AccountPickerResult::Status::Canceled:
            Log::Warning("Authentication was canceled");
            _signInStoppedEvent.Raise();
            return;
        case AccountPickerResult::Status::Succeeded:
            Log::Info("Id token received");
            SignInWithCredential(result.idToken);
            return;
    }
}

void FirebaseAuthificator::SignInWithCredential(const std::string& idToken) {
    Log::Info("Authorization request with credential");
    // Success needs nothing here: the state-change notification follows.
    _service.SignInWithCredential(idToken, [](SignInOutcome outcome, const std::string& error) {
        // The lambda holds no pointer to this component, so it can run after the component is
        // gone.
        if (outcome == SignInOutcome::Canceled) {
            engine::EngineLog::Error("SignIn with credential was canceled");
        } else if (outcome == SignInOutcome::Failed) {
            engine::EngineLog::Error("SignIn with credential encountered an error: " + error);
        }
    });
}

void FirebaseAuthificator::SignInWithEmailAndPassword() {
    Log::Info("Authorization request with email and password");
    _service.SignInWithEmailAndPassword(
        _settings.developerEmail, _settings.developerPassword,
        [](SignInOutcome outcome, const std::string& error) {
            if (outcome == SignInOutcome::Canceled) {
                engine::EngineLog::Error("SignIn with email and password was canceled");
            } else if (outcome == SignInOutcome::Failed) {
                engine::EngineLog::Error("SignIn with email and password encountered an error: " +
                                         error);
            }
        });
}

void FirebaseAuthificator::SignOut() {
    Log::Info("Authorization sign out");
    _sessionLost = false;
    // The engine keeps no download cache, so there is nothing to clear before starting over.
    if (_auth != nullptr) {
        // Unsubscribing first keeps the notification of this sign-out from reaching
        // OnStateChanged, which would take the vanished user for a lost session.
        _stateChanged.Unsubscribe();
        _auth->SignOut();
        _auth = nullptr;
    }
    // SignOut drops a running choice without a callback, so nothing asks again; Disconnect then
    // forgets the suggested e-mail.
    _picker.SignOut();
    _picker.Disconnect();
    _platform.RequestSceneReload();
}

// Stops listening but leaves the service's session alone, so a component created later in the
// process can find the user still signed in.
void FirebaseAuthificator::OnDestroy() {
    if (_auth != nullptr) {
        _stateChanged.Unsubscribe();
        _auth = nullptr;
    }
}

}  // namespace deepvein

#include "framework/auth/FirebaseAuthificator.h"

#include <utility>

#include "engine/core/EngineLog.h"
#include "engine/platform/Platform.h"
#include "framework/auth/AccountPicker.h"
#include "framework/auth/IdentityService.h"
#include "framework/log/Log.h"

namespace deepvein {

FirebaseAuthificator::FirebaseAuthificator(IdentityService& service, AccountPicker& picker,
                                           engine::Platform& platform, AuthSettings settings)
    : service_(service), picker_(picker), platform_(platform), settings_(std::move(settings)) {}

FirebaseAuthificator::~FirebaseAuthificator() = default;

void FirebaseAuthificator::Initialize() {
    // A second run in the same process (after a sign-out) keeps the first configuration.
    if (!picker_.HasConfiguration()) {
        picker_.SetConfiguration(
            AccountPickerConfiguration{settings_.webClientId, false, true, true});
    }
    auth_ = &service_;
    stateChanged_ = auth_->SubscribeStateChanged([this] { OnStateChanged(); });
}

std::string FirebaseAuthificator::SessionToken() const {
    return auth_ != nullptr ? auth_->SessionToken() : std::string();
}

void FirebaseAuthificator::OnStateChanged() {
    if (auth_ == nullptr) {
        return;
    }
    const std::optional<AuthUser> current = auth_->CurrentUser();
    if (current != user_) {
        const bool signedIn = current.has_value();
        if (!signedIn && user_) {
            Log::Info("Signed out: " + user_->uid);
        }
        user_ = current;
        if (signedIn) {
            Log::Info("Signed in: " + user_->uid);
            picker_.SignInSilently();
            authEvent_.Raise();
        }
    }
    // A handler of AuthEvent may have signed out already.
    if (auth_ != nullptr && !auth_->CurrentUser()) {
        Log::Info("Authorization platform");
        if (settings_.HasDeveloperAccount()) {
            SignInWithEmailAndPassword();
        } else {
            SignInWithGoogle();
        }
    }
}

void FirebaseAuthificator::SignInWithGoogle() {
    Log::Info("Authorization request with google");
    std::weak_ptr<FirebaseAuthificator*> life = life_;
    picker_.SignIn([life](const AccountPickerResult& result) {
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
                SignInWithGoogle();
            } else {
                engine::EngineLog::Error("Authentication got Unexpected Exception?!? " +
                                         result.description);
            }
            return;
        case AccountPickerResult::Status::Canceled:
            Log::Warning("Authentication was canceled");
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
    service_.SignInWithCredential(idToken, [](SignInOutcome outcome, const std::string& error) {
        if (outcome == SignInOutcome::Canceled) {
            engine::EngineLog::Error("SignIn with credential was canceled");
        } else if (outcome == SignInOutcome::Failed) {
            engine::EngineLog::Error("SignIn with credential encountered an error: " + error);
        }
    });
}

void FirebaseAuthificator::SignInWithEmailAndPassword() {
    Log::Info("Authorization request with email and password");
    service_.SignInWithEmailAndPassword(
        settings_.developerEmail, settings_.developerPassword,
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
    // The engine keeps no download cache, so there is nothing to clear before starting over.
    if (auth_ != nullptr) {
        stateChanged_.Unsubscribe();
        auth_->SignOut();
        auth_ = nullptr;
    }
    picker_.SignOut();
    picker_.Disconnect();
    platform_.RequestSceneReload();
}

void FirebaseAuthificator::OnDestroy() {
    if (auth_ != nullptr) {
        stateChanged_.Unsubscribe();
        auth_ = nullptr;
    }
}

}  // namespace deepvein

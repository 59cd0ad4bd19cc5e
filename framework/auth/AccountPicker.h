#pragma once

// The account sign-in that stands where a phone's account chooser would: shows the chooser,
// trades the chosen e-mail and password for a short-lived id token at the identity service, and
// remembers the last account to suggest it, until disconnected. Alive for the whole process, so
// its configuration survives a sign-out's scene reload.

#include <functional>
#include <optional>
#include <string>

#include "engine/web/WebRequestHandle.h"
#include "framework/auth/SignInFailure.h"
#include "framework/server/BackendAddress.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class IAccountChooser;

struct AccountPickerConfiguration {
    std::string webClientId;
    bool useGameSignIn = false;
    bool requestIdToken = true;
    bool requestEmail = true;
};

// One failure cause: a status name and the service's message, and what it means for the player.
struct AccountPickerError {
    std::string status;
    std::string message;
    SignInFailure failure;
};

struct AccountPickerResult {
    enum class Status { Succeeded, Failed, Canceled };
    Status status = Status::Canceled;
    std::string idToken;                           // Succeeded
    std::optional<AccountPickerError> innerError;  // Failed, when the cause is known
    std::string description;                       // Failed: the failure as a whole
};

class AccountPicker {
public:
    using Callback = std::function<void(const AccountPickerResult&)>;

    AccountPicker(engine::WebClient& web, BackendAddress address, IAccountChooser& chooser);

    bool HasConfiguration() const { return _configuration.has_value(); }
    // The configuration in force; null until SetConfiguration.
    const AccountPickerConfiguration* Configuration() const {
        return _configuration ? &*_configuration : nullptr;
    }
    void SetConfiguration(AccountPickerConfiguration configuration);

    // Shows the account choice; `callback` gets the outcome later, on the main thread. A sign-in
    // already running is dropped without calling back. After a failure the player can correct
    // (an inner error), the next choice shows why and keeps the e-mail they typed.
    void SignIn(Callback callback);
    // The e-mail the next choice starts with, until another is typed (the account a lost
    // session belonged to).
    void Suggest(std::string email) { _lastEmail = std::move(email); }
    // Nothing to do here: the session itself lives with the identity service.
    void SignInSilently() {}
    // Closes the choice and drops a sign-in that is running, without calling back.
    void SignOut();
    // Forgets the last account, so the next choice starts empty.
    void Disconnect() {
        _lastEmail.clear();
        _typedEmail.clear();
        _failure.reset();
    }

private:
    void OnChosen(const std::string& email, const std::string& password);

    engine::WebClient& _web;
    BackendAddress _address;
    IAccountChooser& _chooser;
    std::optional<AccountPickerConfiguration> _configuration;
    void Fail(const std::string& email, AccountPickerError error);

    std::string _lastEmail;
    std::string _typedEmail;                // of the try that failed
    std::optional<SignInFailure> _failure;  // shown by the next choice
    Callback _callback;
    engine::WebRequestHandle _request;
};

}  // namespace deepvein

/*
 * Runs one account sign-in at a time: SignIn opens the chooser, the answer goes to OnChosen, and a
 * request trades the credentials for an id token. Each path that reports an outcome moves
 * _callback out before calling it, so one SignIn reports at most once and the callback may start
 * another. An empty _callback therefore means that nobody waits any more. What the player typed
 * and why it failed are kept between tries, so the next SignIn can show them.
 */
#include "framework/auth/AccountPicker.h"

#include <utility>

#include "engine/web/WebClient.h"
#include "framework/auth/CredentialRules.h"
#include "framework/auth/IAccountChooser.h"
#include "framework/auth/IdentityRequests.h"

namespace deepvein {

AccountPicker::AccountPicker(engine::WebClient& web, BackendAddress address,
                             IAccountChooser& chooser)
    : _web(web), _address(std::move(address)), _chooser(chooser) {}

void AccountPicker::SetConfiguration(AccountPickerConfiguration configuration) {
    _configuration = std::move(configuration);
}

void AccountPicker::SignIn(Callback callback) {
    // Dropping the handle cancels a request still running, so its answer cannot reach the new
    // callback.
    _request = {};
    _callback = std::move(callback);
    // The address of a failed try wins over the last account, and the exchange empties _failure,
    // so a reason is shown by one choice only.
    AccountChoice choice{_typedEmail.empty() ? _lastEmail : _typedEmail,
                         std::exchange(_failure, std::nullopt)};
    _chooser.Open(choice, [this](std::optional<AccountCredentials> answer) {
        if (!answer) {
            if (Callback callback = std::exchange(_callback, nullptr)) {
                callback(AccountPickerResult{});
            }
            return;
        }
        OnChosen(answer->email, answer->password);
    });
}

void AccountPicker::OnChosen(const std::string& email, const std::string& password) {
    if (auto failure = CredentialRules::Check(email, password)) {
        // Nothing the service would take: said at once, no attempt spent.
        Fail(email, AccountPickerError{"InvalidAccount",
                                       "not sent: the e-mail or the password "
                                       "does not have the service's form",
                                       *failure});
        return;
    }
    _request = _web.Send(identity::SignInWithPassword(_address, email, password),
                         [this, email](const engine::WebResponse& response) {
                             _request = {};
                             if (!_callback) {
                                 return;
                             }
                             if (auto idToken = identity::ReadIdToken(response)) {
                                 // The state is settled before the callback runs, since that may
                                 // call SignIn again.
                                 _lastEmail = email;
                                 _typedEmail.clear();
                                 _chooser.Close();
                                 AccountPickerResult result;
                                 result.status = AccountPickerResult::Status::Succeeded;
                                 result.idToken = std::move(*idToken);
                                 std::exchange(_callback, nullptr)(result);
                             } else if (!response.IsSuccess()) {
                                 Fail(email, AccountPickerError{identity::StatusName(response),
                                                                identity::FailureText(response),
                                                                identity::ReadFailure(response)});
                             } else {
                                 // Answered, but not with a token: nothing the player could
                                 // correct.
                                 _chooser.Close();
                                 // innerError stays empty, which FirebaseAuthificator takes as a
                                 // reason to stop instead of asking again.
                                 AccountPickerResult result;
                                 result.status = AccountPickerResult::Status::Failed;
                                 result.description =
                                     "the identity service answered without an id token";
                                 std::exchange(_callback, nullptr)(result);
                             }
                         });
}

void AccountPicker::Fail(const std::string& email, AccountPickerError error) {
    // Stored before the callback, which may call SignIn at once, and SignIn reads both. The copies
    // must also be taken before error is moved from.
    _typedEmail = email;
    _failure = error.failure;
    AccountPickerResult result;
    result.status = AccountPickerResult::Status::Failed;
    result.description = error.message;
    result.innerError = std::move(error);
    if (Callback callback = std::exchange(_callback, nullptr)) {
        callback(result);
    }
}

// Leaves the suggested e-mail and the failure in place; Disconnect clears those.
void AccountPicker::SignOut() {
    _chooser.Close();
    _request = {};
    _callback = nullptr;
}

}  // namespace deepvein

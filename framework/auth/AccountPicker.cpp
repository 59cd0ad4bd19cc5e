#include "framework/auth/AccountPicker.h"

#include <utility>

#include "engine/web/WebClient.h"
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
    _request = {};
    _callback = std::move(callback);
    _chooser.Open(_lastEmail, [this](std::optional<AccountCredentials> answer) {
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
    _request =
        _web.Send(identity::SignInWithPassword(_address, email, password),
                  [this, email](const engine::WebResponse& response) {
                      _request = {};
                      Callback callback = std::exchange(_callback, nullptr);
                      if (!callback) {
                          return;
                      }
                      AccountPickerResult result;
                      result.status = AccountPickerResult::Status::Failed;
                      if (auto idToken = identity::ReadIdToken(response)) {
                          _lastEmail = email;
                          result.status = AccountPickerResult::Status::Succeeded;
                          result.idToken = std::move(*idToken);
                      } else if (!response.IsSuccess()) {
                          result.innerError = AccountPickerError{identity::StatusName(response),
                                                                 identity::FailureText(response)};
                          result.description = result.innerError->message;
                      } else {
                          // Answered, but not with a token: nothing the player could correct.
                          result.description = "the identity service answered without an id token";
                      }
                      callback(result);
                  });
}

void AccountPicker::SignOut() {
    _chooser.Close();
    _request = {};
    _callback = nullptr;
}

}  // namespace deepvein

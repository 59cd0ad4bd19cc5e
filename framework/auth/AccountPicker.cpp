#include "framework/auth/AccountPicker.h"

#include <utility>

#include "engine/web/WebClient.h"
#include "framework/auth/IAccountChooser.h"
#include "framework/auth/IdentityRequests.h"

namespace deepvein {

AccountPicker::AccountPicker(engine::WebClient& web, BackendAddress address,
                             IAccountChooser& chooser)
    : web_(web), address_(std::move(address)), chooser_(chooser) {}

void AccountPicker::SetConfiguration(AccountPickerConfiguration configuration) {
    configuration_ = std::move(configuration);
}

void AccountPicker::SignIn(Callback callback) {
    request_ = {};
    callback_ = std::move(callback);
    chooser_.Open(lastEmail_, [this](std::optional<AccountCredentials> answer) {
        if (!answer) {
            if (Callback callback = std::exchange(callback_, nullptr)) {
                callback(AccountPickerResult{});
            }
            return;
        }
        OnChosen(answer->email, answer->password);
    });
}

void AccountPicker::OnChosen(const std::string& email, const std::string& password) {
    request_ =
        web_.Send(identity::SignInWithPassword(address_, email, password),
                  [this, email](const engine::WebResponse& response) {
                      request_ = {};
                      Callback callback = std::exchange(callback_, nullptr);
                      if (!callback) {
                          return;
                      }
                      AccountPickerResult result;
                      result.status = AccountPickerResult::Status::Failed;
                      if (auto idToken = identity::ReadIdToken(response)) {
                          lastEmail_ = email;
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
    chooser_.Close();
    request_ = {};
    callback_ = nullptr;
}

}  // namespace deepvein

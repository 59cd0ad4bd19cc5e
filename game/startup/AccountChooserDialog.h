#pragma once

// The account choice as an in-game dialog, standing where a phone would show its own: the
// player types an e-mail and a password and signs in, or cancels. While the sign-in runs the
// dialog stays up and waits; a failed one comes back with the reason in the player's language
// and the e-mail kept. It lives as long as the sign-in services (the whole program) and builds
// its dialog in whichever scene is running when it is asked, above everything else.

#include <optional>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "framework/auth/IAccountChooser.h"

namespace deepvein::engine {
class Engine;
class Button;
class InputField;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class AccountChooserDialog final : public IAccountChooser {
public:
    explicit AccountChooserDialog(engine::Engine& engine);
    ~AccountChooserDialog() override;

    void Open(const AccountChoice& choice, Answer answer) override;
    void Close() override;

    // The open dialog's node ("AccountChooser"), or null.
    engine::Node* Dialog() const { return _dialog.Get(); }

    // The player's words for a failure, in the current language.
    static std::string Explain(const SignInFailure& failure);

private:
    void Build(const std::string& suggestedEmail);
    void SignIn();
    void Cancel();
    void Finish(std::optional<AccountCredentials> credentials);
    void ShowMessage(const std::string& text);
    // While a sign-in runs the buttons take no presses.
    void SetWaiting(bool waiting);

    engine::Engine& _engine;
    engine::Ref<engine::Node> _dialog;
    engine::Ref<engine::InputField> _email;
    engine::Ref<engine::InputField> _password;
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::Button> _signIn;
    engine::Ref<engine::Button> _cancel;
    Answer _answer;
    std::vector<engine::Subscription> _keys;  // the fields' Enter and Escape
};

}  // namespace deepvein

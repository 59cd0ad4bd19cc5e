#pragma once

// The account choice as an in-game dialog, standing where a phone would show its own: the
// player types an e-mail and a password and signs in, or cancels. It lives as long as the
// sign-in services (the whole program) and builds its dialog in whichever scene is running when
// it is asked, above everything else.

#include <optional>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "framework/auth/IAccountChooser.h"

namespace deepvein::engine {
class Engine;
class InputField;
class Node;
}  // namespace deepvein::engine

namespace deepvein {

class AccountChooserDialog final : public IAccountChooser {
public:
    explicit AccountChooserDialog(engine::Engine& engine);
    ~AccountChooserDialog() override;

    void Open(const std::string& suggestedEmail, Answer answer) override;
    void Close() override;

    // The open dialog's node ("AccountChooser"), or null.
    engine::Node* Dialog() const { return _dialog.Get(); }

private:
    void Build(const std::string& suggestedEmail);
    void SignIn();
    void Cancel();
    void Finish(std::optional<AccountCredentials> credentials);

    engine::Engine& _engine;
    engine::Ref<engine::Node> _dialog;
    engine::Ref<engine::InputField> _email;
    engine::Ref<engine::InputField> _password;
    Answer _answer;
};

}  // namespace deepvein

/*
 * Asks the player for an e-mail and a password and hands them to the callback given to Open. The
 * callback is single-use: _answer holds it while the form waits for the player and is empty while
 * a sign-in runs. SignIn passes the credentials on but leaves the form up and disabled; the caller
 * then either calls Open again with a failure, which re-enables the same form, or calls Close.
 * Cancelling closes the form first and then answers with no credentials.
 */
#include "game/startup/AccountChooserDialog.h"

#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

// The form's window with room under the fields for the new-account hint and the message.
constexpr engine::Vec2 kWindow{Theme::kFormWindow.x, Theme::kFormWindow.y + 150.0f};
constexpr float kHintHeight = 52.0f;
// Room for the longest address the identity service takes.
constexpr std::size_t kEmailLimit = 254;
constexpr std::size_t kPasswordLimit = 1024;

// A captioned input line showing its value; a secret one shows dots.
engine::InputField& Field(ui::Box box, const std::string& name, const std::string& key,
                          bool secret) {
    // The box is cut into a caption line above and the input line below, so the caller must give
    // it the height of both plus the caption gap, as kFieldBlock does.
    const auto [captionBox, fieldBox] =
        ui::Column(box, {.gap = Theme::kCaptionGap},
                   {ui::Fixed(Theme::kCaptionHeight), ui::Fixed(Theme::kFieldHeight)});
    ui::LocalizedLabel(ui::Place(captionBox, name + "Caption"), key, Theme::kSmallSize,
                       Theme::kTextMuted, engine::TextAlignment::Left);
    engine::Node& field = ui::Place(fieldBox, name);
    ui::Panel(field, Theme::kPanelInset, Theme::kButtonRadius);
    // The text keeps clear of the rounded ends.
    engine::Text& text =
        ui::Label(ui::Place(ui::Box(field).Inset({Theme::kButtonRadius, 0.0f}), "Text"), "",
                  Theme::kBodySize, Theme::kText, engine::TextAlignment::Left);
    auto& input = field.AddComponent<engine::InputField>();
    input.SetSecret(secret);
    input.SetView(text);
    return input;
}

// Without a running Game there is no language table, so the key itself is returned as the text.
std::string Localized(std::string_view key) {
    Game* game = Game::Instance();
    return game != nullptr ? game->Lang().GetLocalized(key) : std::string(key);
}

}  // namespace

AccountChooserDialog::AccountChooserDialog(engine::Engine& engine) : _engine(engine) {}

AccountChooserDialog::~AccountChooserDialog() {
    // The buttons and key subscriptions call back into this object, so the form must not outlive
    // it.
    Close();
}

void AccountChooserDialog::Open(const AccountChoice& choice, Answer answer) {
    // Replaces a pending callback without calling it.
    _answer = std::move(answer);
    // A dialog waiting on its sign-in stays: the answer came back as a failure.
    if (!_dialog) {
        Build(choice.suggestedEmail);
    } else {
        _email->SetValue(choice.suggestedEmail);
    }
    // The password is never carried over, whether the form is new or has come back after a
    // failure.
    _password->SetValue("");
    // Undoes the waiting state that SignIn left behind on a reused form.
    SetWaiting(false);
    // Without a failure this clears the "contacting" text or an older reason. The focus then goes
    // to the first thing left to type: the e-mail if none was suggested, otherwise the password.
    ShowMessage(choice.failure ? Explain(*choice.failure) : std::string());
    (choice.suggestedEmail.empty() ? *_email : *_password).Focus();
}

void AccountChooserDialog::Close() {
    // Closing drops the callback unanswered; Finish moves it out beforehand when an answer is
    // still owed.
    _answer = {};
    if (engine::Node* dialog = _dialog.Get()) {
        dialog->Destroy();
    }
    // Open builds a new form only when _dialog is empty, so the references are dropped here
    // together with the node.
    _dialog.Reset();
    _email.Reset();
    _password.Reset();
    _message.Reset();
    _signIn.Reset();
    _cancel.Reset();
    _keys.clear();
}

void AccountChooserDialog::Build(const std::string& suggestedEmail) {
    engine::Scene& scene = _engine.GetScene();
    // Inside the popup layer when there is one, so it stays above the loading screen.
    engine::Node* layer = scene.Find("PopupCanvas");
    engine::Node& root = layer != nullptr ? layer->CreateChild("AccountChooser")
                                          : scene.CreateRoot("AccountChooser");
    root.GetTransform().size = engine::kCanvasSize;
    ui::Panel(root, Theme::kShade, 0.0f);  // takes the presses meant for what lies below
    engine::Node& window = ui::Place(ui::Box(root).Anchor(kWindow, ui::Align::kCenter), "Window");
    ui::Panel(window, Theme::kPanel, Theme::kPanelRadius);
    ui::Header(window, "SignIn");

    constexpr float kFieldBlock = Theme::kCaptionHeight + Theme::kCaptionGap + Theme::kFieldHeight;
    // The two fields and the button row have fixed heights; the flexible part between them takes
    // what is left and is split again below into the hint and the message.
    const auto [emailBox, passwordBox, free, buttons] =
        ui::Column(ui::WindowBody(window), {.gap = Theme::kGap},
                   {ui::Fixed(kFieldBlock), ui::Fixed(kFieldBlock), ui::Flex(),
                    ui::Fixed(Theme::kButtonHeight)});
    engine::InputField& email = Field(emailBox, "Email", "Email", false);
    email.SetCharacterLimit(kEmailLimit);
    email.SetValue(suggestedEmail);
    engine::InputField& password = Field(passwordBox, "Password", "Password", true);
    password.SetCharacterLimit(kPasswordLimit);

    const auto [hintBox, messageBox] =
        ui::Column(free, {.gap = Theme::kGap}, {ui::Fixed(kHintHeight), ui::Flex()});
    ui::LocalizedLabel(ui::Place(hintBox, "NewAccountHint"), "SignInNewAccount", Theme::kSmallSize,
                       Theme::kTextMuted, engine::TextAlignment::Left)
        .SetWrap(true);
    engine::Text& message = ui::Label(ui::Place(messageBox, "Message"), "", Theme::kSmallSize,
                                      Theme::kGoldLight, engine::TextAlignment::Left);
    // Failure reasons can be longer than one line.
    message.SetWrap(true);

    const auto [cancelBox, signInBox] =
        ui::Row(buttons, {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    engine::Button& cancel =
        ui::TextButton(cancelBox, "CancelBtn", "Cancel", Theme::kBlueButton, Theme::kText);
    cancel.Bind([this] { Cancel(); });
    engine::Button& signIn =
        ui::TextButton(signInBox, "SignInBtn", "SignIn", Theme::kGold, Theme::kTextOnGold);
    signIn.Bind([this] { SignIn(); });

    // The widgets belong to the scene, which may go away before this object does. They are
    // therefore kept as Refs, which the handlers test before use.
    _dialog = engine::Ref<engine::Node>(root);
    _email = engine::Ref<engine::InputField>(email);
    _password = engine::Ref<engine::InputField>(password);
    _message = engine::Ref<engine::Text>(message);
    _signIn = engine::Ref<engine::Button>(signIn);
    _cancel = engine::Ref<engine::Button>(cancel);
    // Enter in either field signs in, Escape cancels.
    for (engine::InputField* field : {&email, &password}) {
        // The subscriptions live in _keys, and Close ends them by clearing it.
        _keys.push_back(field->SubmitEvent().Subscribe([this](const std::string&) { SignIn(); }));
        _keys.push_back(field->CancelEvent().Subscribe([this] { Cancel(); }));
    }
}

void AccountChooserDialog::SignIn() {
    // An empty _answer means a sign-in is already running, so a second Enter or press sends
    // nothing.
    if (!_email || !_password || !_answer) {
        return;
    }
    // An empty field is explained here; every other rule where the sign-in checks it.
    if (_email->Value().empty() || _password->Value().empty()) {
        (_email->Value().empty() ? *_email : *_password).Focus();
        // With both fields empty the e-mail is reported first, matching the field that was just
        // focused. The callback stays in place, so the player can simply try again.
        ShowMessage(Explain(
            {_email->Value().empty() ? SignInProblem::EmailForm : SignInProblem::PasswordLength}));
        return;
    }
    AccountCredentials credentials{_email->Value(), _password->Value()};
    // Must come before the callback: if that calls Open at once, Open enables the form again, and
    // disabling it afterwards would leave the player locked out.
    SetWaiting(true);
    ShowMessage(Localized("ContactingAuth"));
    // The answer may open this dialog again at once (a failure found before sending).
    Answer answer = std::exchange(_answer, nullptr);
    // Nothing may touch the form after this call, because the callback may already have reopened
    // or closed it.
    answer(std::move(credentials));
}

void AccountChooserDialog::Cancel() {
    Finish(std::nullopt);
}

// The callback is taken out before Close, which would clear it, and is called last, so it can open
// a new form straight away. With no callback pending this only closes.
void AccountChooserDialog::Finish(std::optional<AccountCredentials> credentials) {
    Answer answer = std::move(_answer);
    Close();
    if (answer) {
        answer(std::move(credentials));
    }
}

void AccountChooserDialog::ShowMessage(const std::string& text) {
    if (_message) {
        _message->SetValue(text);
    }
}

// Locks the fields as well as the buttons, so the shown e-mail stays the one being checked.
void AccountChooserDialog::SetWaiting(bool waiting) {
    if (_signIn) {
        _signIn->SetInteractable(!waiting);
    }
    if (_cancel) {
        _cancel->SetInteractable(!waiting);
    }
    if (_email) {
        _email->SetInteractable(!waiting);
    }
    if (_password) {
        _password->SetInteractable(!waiting);
    }
}

// Static and independent of an open form, so other code can use the same wording.
std::string AccountChooserDialog::Explain(const SignInFailure& failure) {
    switch (failure.problem) {
        case SignInProblem::WrongCredentials:
            return Localized("SignInWrongCredentials");
        case SignInProblem::PasswordLength:
            return Localized("SignInPasswordLength");
        case SignInProblem::EmailForm:
            return Localized("SignInEmailForm");
        case SignInProblem::TooManyAttempts: {
            // With no known wait, a text without a duration is used.
            if (failure.retryAfterSeconds <= 0) {
                return Localized("SignInTooManyAttempts");
            }
            std::string text = Localized("SignInTooManyAttemptsWait");
            Game* game = Game::Instance();
            // Without a Game the wait is given in plain seconds: 90 becomes "90 s".
            const std::string wait =
                game != nullptr ? FormateTime::GetFormateLocalized(
                                      game->Lang(), failure.retryAfterSeconds, EnumTime::Minutes)
                                : std::to_string(failure.retryAfterSeconds) + " s";
            // Only the first "{0}" is filled in, its three characters giving way to the wait; a
            // translation without the mark is shown as it stands.
            if (const auto at = text.find("{0}"); at != std::string::npos) {
                text.replace(at, 3, wait);
            }
            return text;
        }
        case SignInProblem::Unreachable:
            return Localized("SignInUnreachable");
        // Shares the general refusal text below, which also catches a value that no case names.
        case SignInProblem::Refused:
            break;
    }
    return Localized("SignInRefused");
}

}  // namespace deepvein

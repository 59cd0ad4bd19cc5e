/*
 * Builds a sign-in window out of UI nodes and reports the outcome through one stored callback.
 * Open replaces whatever dialog was there, stores the callback and builds the window; its two
 * buttons lead to SignIn or Cancel, and both end in Finish, which removes the window and then
 * answers with the credentials or with nothing. Close, also run by the destructor and at the start
 * of Open, drops the callback without calling it.
 */
#include "game/ui/AccountChooserDialog.h"

#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/Layout.h"
#include "game/ui/Theme.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

// Room for the longest address the identity service takes.
constexpr std::size_t kEmailLimit = 254;
constexpr std::size_t kPasswordLimit = 1024;

// A captioned input line showing its value; a secret one shows dots.
engine::InputField& Field(ui::Box box, const std::string& name, const std::string& key,
                          bool secret) {
    // These two heights and the gap add up to kFieldBlock in Build, so a change to this split has
    // to be made there too.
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

}  // namespace

AccountChooserDialog::AccountChooserDialog(engine::Engine& engine) : _engine(engine) {}

AccountChooserDialog::~AccountChooserDialog() {
    // The buttons' handlers hold this object's pointer, so the window must not outlive it.
    Close();
}

void AccountChooserDialog::Open(const std::string& suggestedEmail, Answer answer) {
    // A dialog still open is discarded first, and its caller gets no answer.
    Close();
    _answer = std::move(answer);
    Build(suggestedEmail);
}

void AccountChooserDialog::Close() {
    _answer = {};
    if (engine::Node* dialog = _dialog.Get()) {
        dialog->Destroy();
    }
    _dialog.Reset();
}

// Lays out the window and leaves the focus where typing is needed: on the e-mail line when no
// address was suggested, otherwise on the password.
void AccountChooserDialog::Build(const std::string& suggestedEmail) {
    engine::Scene& scene = _engine.GetScene();
    // Inside the popup layer when there is one, so it stays above the loading screen.
    engine::Node* layer = scene.Find("PopupCanvas");
    engine::Node& root = layer != nullptr ? layer->CreateChild("AccountChooser")
                                          : scene.CreateRoot("AccountChooser");
    // The shade covers the whole canvas, not just the window, so that presses beside the window
    // are caught as well.
    root.GetTransform().size = engine::kCanvasSize;
    ui::Panel(root, Theme::kShade, 0.0f);  // takes the presses meant for what lies below
    engine::Node& window =
        ui::Place(ui::Box(root).Anchor(Theme::kFormWindow, ui::Align::kCenter), "Window");
    ui::Panel(window, Theme::kPanel, Theme::kPanelRadius);
    ui::Header(window, "SignIn");

    constexpr float kFieldBlock = Theme::kCaptionHeight + Theme::kCaptionGap + Theme::kFieldHeight;
    // The flexible third part takes the height left over, which pushes the buttons to the bottom
    // of the window.
    const auto [emailBox, passwordBox, free, buttons] =
        ui::Column(ui::WindowBody(window), {.gap = Theme::kGap},
                   {ui::Fixed(kFieldBlock), ui::Fixed(kFieldBlock), ui::Flex(),
                    ui::Fixed(Theme::kButtonHeight)});
    engine::InputField& email = Field(emailBox, "Email", "Email", false);
    email.SetCharacterLimit(kEmailLimit);
    email.SetValue(suggestedEmail);
    engine::InputField& password = Field(passwordBox, "Password", "Password", true);
    password.SetCharacterLimit(kPasswordLimit);

    const auto [cancel, signIn] = ui::Row(buttons, {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    ui::TextButton(cancel, "CancelBtn", "Cancel", Theme::kBlueButton, Theme::kText).Bind([this] {
        Cancel();
    });
    ui::TextButton(signIn, "SignInBtn", "SignIn", Theme::kGold, Theme::kTextOnGold).Bind([this] {
        SignIn();
    });

    // Kept for later calls: Close destroys the dialog through the first, SignIn reads the typed
    // text through the other two.
    _dialog = engine::Ref<engine::Node>(root);
    _email = engine::Ref<engine::InputField>(email);
    _password = engine::Ref<engine::InputField>(password);
    (suggestedEmail.empty() ? email : password).Focus();
}

void AccountChooserDialog::SignIn() {
    // Only emptiness is tested, so a single space counts as filled in; the dialog stays open and
    // no answer is sent.
    if (!_email || !_password || _email->Value().empty() || _password->Value().empty()) {
        return;  // nothing to sign in with yet
    }
    // The text is read here, before Finish destroys the fields that hold it.
    Finish(AccountCredentials{_email->Value(), _password->Value()});
}

void AccountChooserDialog::Cancel() {
    Finish(std::nullopt);
}

void AccountChooserDialog::Finish(std::optional<AccountCredentials> credentials) {
    // Moved out first because Close clears _answer. Calling it last, from a local, lets the
    // callback open the dialog again without the new window or its answer being wiped by this
    // call.
    Answer answer = std::move(_answer);
    Close();
    if (answer) {
        answer(std::move(credentials));
    }
}

}  // namespace deepvein

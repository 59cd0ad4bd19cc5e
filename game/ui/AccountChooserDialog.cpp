#include "game/ui/AccountChooserDialog.h"

#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kWindow{460.0f, 470.0f};
constexpr float kFieldHeight = 56.0f;
constexpr float kButtonHeight = 64.0f;
// Room for the longest address the identity service takes.
constexpr std::size_t kEmailLimit = 254;
constexpr std::size_t kPasswordLimit = 1024;

// A captioned input line showing its value; a secret one shows dots.
engine::InputField& Field(engine::Node& window, const std::string& name, const std::string& key,
                          float top, bool secret) {
    const float width = kWindow.x - 2 * Theme::kMargin;
    engine::Node& caption = ui::Place(window, name + "Caption", {Theme::kMargin, top, width, 28});
    ui::LocalizedLabel(caption, key, Theme::kSmallSize, Theme::kTextMuted,
                       engine::TextAlignment::Left);
    engine::Node& box = ui::Place(window, name, {Theme::kMargin, top + 30, width, kFieldHeight});
    ui::Panel(box, Theme::kPanelInset, Theme::kButtonRadius);
    engine::Node& textNode = ui::Place(box, "Text", {12, 0, width - 24, kFieldHeight});
    engine::Text& text =
        ui::Label(textNode, "", Theme::kBodySize, Theme::kText, engine::TextAlignment::Left);
    auto& field = box.AddComponent<engine::InputField>();
    field.SetSecret(secret);
    field.SetView(text);
    return field;
}

}  // namespace

AccountChooserDialog::AccountChooserDialog(engine::Engine& engine) : _engine(engine) {}

AccountChooserDialog::~AccountChooserDialog() {
    Close();
}

void AccountChooserDialog::Open(const std::string& suggestedEmail, Answer answer) {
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

void AccountChooserDialog::Build(const std::string& suggestedEmail) {
    engine::Scene& scene = _engine.GetScene();
    // Inside the popup layer when there is one, so it stays above the loading screen.
    engine::Node* layer = scene.Find("PopupCanvas");
    engine::Node& root = layer != nullptr ? layer->CreateChild("AccountChooser")
                                          : scene.CreateRoot("AccountChooser");
    root.GetTransform().size = engine::kCanvasSize;
    ui::Panel(root, Theme::kShade, 0.0f);  // takes the presses meant for what lies below
    engine::Node& window =
        ui::Place(root, "Window",
                  {(engine::kCanvasSize.x - kWindow.x) / 2, (engine::kCanvasSize.y - kWindow.y) / 2,
                   kWindow.x, kWindow.y});
    ui::Panel(window, Theme::kPanel, Theme::kPanelRadius);
    ui::Header(window, "SignIn", kWindow.x);

    engine::InputField& email = Field(window, "Email", "Email", Theme::kHeaderHeight + 16, false);
    email.SetCharacterLimit(kEmailLimit);
    email.SetValue(suggestedEmail);
    engine::InputField& password =
        Field(window, "Password", "Password", Theme::kHeaderHeight + 126, true);
    password.SetCharacterLimit(kPasswordLimit);

    const float buttonTop = kWindow.y - kButtonHeight - Theme::kMargin;
    const float buttonWidth = (kWindow.x - 3 * Theme::kMargin) / 2;
    ui::TextButton(window, "CancelBtn", {Theme::kMargin, buttonTop, buttonWidth, kButtonHeight},
                   "Cancel", Theme::kBlueButton, Theme::kText)
        .Bind([this] { Cancel(); });
    ui::TextButton(window, "SignInBtn",
                   {2 * Theme::kMargin + buttonWidth, buttonTop, buttonWidth, kButtonHeight},
                   "SignIn", Theme::kGold, Theme::kTextOnGold)
        .Bind([this] { SignIn(); });

    _dialog = engine::Ref<engine::Node>(root);
    _email = engine::Ref<engine::InputField>(email);
    _password = engine::Ref<engine::InputField>(password);
    (suggestedEmail.empty() ? email : password).Focus();
}

void AccountChooserDialog::SignIn() {
    if (!_email || !_password || _email->Value().empty() || _password->Value().empty()) {
        return;  // nothing to sign in with yet
    }
    Finish(AccountCredentials{_email->Value(), _password->Value()});
}

void AccountChooserDialog::Cancel() {
    Finish(std::nullopt);
}

void AccountChooserDialog::Finish(std::optional<AccountCredentials> credentials) {
    Answer answer = std::move(_answer);
    Close();
    if (answer) {
        answer(std::move(credentials));
    }
}

}  // namespace deepvein

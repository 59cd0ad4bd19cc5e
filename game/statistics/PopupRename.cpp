/*
 * Lets the player type a new name and hands it to the game. Template wires both the button and the
 * field's submit event to Confirmated; Initialize fills the field with the current name and
 * remembers which text to refresh. Confirmated cleans the input, stores it, updates that text and
 * closes the popup.
 */
#include "game/statistics/PopupRename.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupRename::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupRename");
    auto& popup = root->AddComponent<PopupRename>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Rename", Theme::kSmallWindow);

    const auto [caption, fieldBox, rest] =
        ui::Column(popup_frame::Content(window), {.gap = Theme::kCaptionGap},
                   {ui::Fixed(Theme::kCaptionHeight), ui::Fixed(Theme::kFieldHeight), ui::Flex()});
    (void)rest;
    ui::LocalizedLabel(ui::Place(caption, "NameCaption"), "NewName", Theme::kSmallSize,
                       Theme::kTextMuted, engine::TextAlignment::Left);
    engine::Node& field = ui::Place(fieldBox, "InputName");
    ui::Panel(field, Theme::kPanelInset, Theme::kButtonRadius);
    engine::Text& text =
        ui::Label(ui::Place(ui::Box(field).Inset({Theme::kButtonRadius, 0.0f}), "Text"), "",
                  Theme::kBodySize, Theme::kText, engine::TextAlignment::Left);
    popup._inputName = &field.AddComponent<engine::InputField>();
    popup._inputName->SetView(text);
    popup._inputName->SetCharacterLimit(kNameLimit);
    popup._submit = popup._inputName->SubmitEvent().Subscribe(
        [&popup](const std::string&) { popup.Confirmated(); });

    ui::TextButton(popup_frame::ButtonBar(window), "ConfirmBtn", "Ok", Theme::kGold,
                   Theme::kTextOnGold)
        .Bind([&popup] { popup.Confirmated(); });
    return root;
}

// The text belongs to another node, so it is held through a Ref and checked again before use in
// Confirmated.
void PopupRename::Initialize(engine::Text& playerName) {
    _playerName = engine::Ref<engine::Text>(playerName);
    _inputName->SetValue(Game::Instance()->PlayerName());
    _inputName->Focus();
}

void PopupRename::Confirmated() {
    // Once only: Enter and a press in the same frame, before the popup is gone.
    if (std::exchange(_confirmed, true)) {
        return;
    }
    Game& game = *Game::Instance();
    game.LoadPlayerName(CleanName(_inputName->Value()));
    if (engine::Text* shown = _playerName.Get()) {
        // The name is read back from the game instead of reusing the typed one, because a blank
        // entry is replaced by a generated name.
        shown->SetValue(game.PlayerName());
    }
    ClosePopup(true);
}

// Control characters go first, so that spaces hidden behind them are trimmed too. Two spaces,
// "Al", a tab, "x" and a space become "  Alx "; the first kept index is 2, the last 4, and 4 - 2 +
// 1 = 3 characters give "Alx".
std::string PopupRename::CleanName(const std::string& typed) {
    std::string name;
    name.reserve(typed.size());
    for (const char c : typed) {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be
        // negative there and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            name += c;
        }
    }
    // Nothing but spaces, or nothing at all, finds no first character and gives an empty name.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace deepvein

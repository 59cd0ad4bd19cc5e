/*
 * Lays the shipped languages out as a two-column grid of buttons and applies the one pressed.
 * Template creates the buttons with blank captions and records them; Initialize then fills in the
 * names and marks the current language, so it has to follow Template and come before a press
 * reaches Choose.
 */
#include "game/settings/PopupLanguage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/UpperCase.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

// Two columns, so each name fits whole at the buttons' text size.
constexpr std::size_t kColumns = 2;
// Rounds up so an odd language still gets a row: 10 languages give (10 + 1) / 2 = 5 rows, 11 would
// give 6.
constexpr std::size_t kRows = (std::size(PopupLanguage::kLanguages) + kColumns - 1) / kColumns;
// Gaps lie only between rows, so 5 rows have 4 gaps.
constexpr float kGridHeight = kRows * Theme::kMinTarget + (kRows - 1) * Theme::kStackGap;
// The height follows from the row count, so adding a language makes the window taller instead of
// squeezing the buttons.
constexpr engine::Vec2 kWindow{Theme::kSettingsWindow.x,
                               Theme::kHeaderHeight + Theme::kGap + kGridHeight + Theme::kMargin};

// The cells of the grid, row by row.
std::vector<ui::Box> Cells(ui::Box grid) {
    // One fixed length per row; Divide writes its results into rows, which is therefore sized
    // beforehand.
    std::vector<ui::Length> lengths(kRows, ui::Fixed(Theme::kMinTarget));
    std::vector<engine::Rect> rows(kRows);
    ui::Divide(grid.Rect(), ui::Axis::Vertical, {.gap = Theme::kStackGap}, lengths, rows);
    std::vector<ui::Box> cells;
    for (const engine::Rect& row : rows) {
        for (const ui::Box& cell :
             ui::EqualRow(ui::Box(grid.Node(), row), kColumns, {.gap = Theme::kGap})) {
            cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace

// Looks the stored name up in kLanguages and upper-cases by that language's rules, not the current
// one's. A name that is not in the list falls back to the first entry, English.
std::string PopupLanguage::OwnName(const Localization& lang, std::string_view language) {
    for (const auto& [name, key] : kLanguages) {
        if (name == language) {
            return ToUpperCase(lang.GetLocalized(key), ParseSystemLanguage(name).language.value_or(
                                                           EnumSystemLanguage::English));
        }
    }
    return ToUpperCase(lang.GetLocalized(kLanguages[0].second), EnumSystemLanguage::English);
}

std::unique_ptr<engine::Node> PopupLanguage::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupLanguage");
    auto& popup = root->AddComponent<PopupLanguage>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Language", kWindow);
    const std::vector<ui::Box> cells = Cells(ui::WindowBody(window));
    // The rounded-up grid has at least as many cells as there are languages, so cells[i] stays in
    // range.
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        const std::string language = kLanguages[i].first;
        engine::Node& node = ui::Place(cells[i], language + "Btn");
        engine::Button& button = ui::MakeButton(node, Theme::kBlueButton);
        // A plain label: the name is not in the game's language but in its own.
        engine::Text& caption = ui::Label(ui::Place(node, "Label"), {}, Theme::kBodySize,
                                          Theme::kText, engine::TextAlignment::Center);
        caption.SetBold(true);
        caption.SetWrap(false);
        caption.SetPadding(Theme::kButtonRadius * 0.5f);
        // The name is captured by value, since the loop's string is gone by the time the button is
        // pressed.
        button.Bind([&popup, language] {
            popup.ClickSound();
            popup.Choose(language);
        });
        popup._buttons.push_back({language, node.GetComponent<engine::Image>(), &caption});
    }
    return root;
}

void PopupLanguage::Initialize() {
    _lang = &Game::Instance()->Lang();
    const std::string current = _lang->GetCurretLanguage();
    for (const LanguageButton& button : _buttons) {
        button.caption->SetValue(OwnName(*_lang, button.language));
        button.image->SetColor(button.language == current ? Theme::kGoldDeep : Theme::kBlueButton);
    }
}

// Needs the _lang pointer that Initialize sets.
void PopupLanguage::Choose(std::string_view language) {
    _lang->SetLanguage(language);
    ClosePopup(false);  // the click has sounded
}

}  // namespace deepvein

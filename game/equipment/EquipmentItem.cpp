/*
 * Builds one equipment row and ties it to a piece. Template cuts the row into places, fills in the
 * widgets and collects them in Parts, which the new component keeps. Initialize must follow, since
 * the name, description and icon are blank until it supplies the piece. From then on UpdateText
 * rewrites both texts at each language change, while the button component looks after the timer by
 * itself.
 */
#include "game/equipment/EquipmentItem.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentTexts.h"
#include "game/equipment/EquipmentUseBtn.h"
#include "game/kit/ItemRow.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kPad = 10.0f;
constexpr float kIconSide = 72.0f;
constexpr float kButtonWidth = 150.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kNameHeight = 28.0f;
constexpr float kButtonIconSide = 24.0f;

}  // namespace

EquipmentItem& EquipmentItem::Template(engine::Node& parent, std::string name, engine::Rect rect) {
    Parts parts;
    const ItemRowFrame frame = ItemRow::Frame(parent, std::move(name), rect);
    engine::Node& row = *frame.node;
    parts.bg = frame.bg;
    parts.lighting = frame.lighting;

    // The icon and button columns have fixed widths and the texts take the rest.
    const auto [iconBox, texts, buttonBox] =
        ui::Row(ui::Box(row), {.padding = kPad, .gap = kPad},
                {ui::Fixed(kIconSide), ui::Flex(), ui::Fixed(kButtonWidth)});
    parts.icon = &ui::Icon(iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter), "Icon", "");

    const auto [nameBox, descriptionBox] =
        ui::Column(texts, {.gap = 2.0f}, {ui::Fixed(kNameHeight), ui::Flex()});
    parts.name = &ui::Label(ui::Place(nameBox, "Name"), "", Theme::kBodySize, Theme::kGoldLight,
                            engine::TextAlignment::Left);
    parts.name->SetBold(true);
    parts.name->SetWrap(false);
    parts.name->SetRaycastTarget(false);
    parts.description = &ui::Label(ui::Place(descriptionBox, "Description"), "", Theme::kSmallSize,
                                   Theme::kText, engine::TextAlignment::Left);
    parts.description->SetWrap(true);
    parts.description->SetRaycastTarget(false);

    engine::Node& button =
        ui::Place(buttonBox.Anchor({kButtonWidth, kButtonHeight}, ui::Align::kCenter), "UseBtn");
    engine::Button& press = ui::MakeButton(button, Theme::kGold);
    const auto [clockBox, timerBox] =
        ui::Row(ui::Box(button), {.padding = {8.0f, 0.0f}, .gap = 4.0f},
                {ui::Fixed(kButtonIconSide), ui::Flex()});
    ui::Icon(clockBox.Anchor({kButtonIconSide, kButtonIconSide}, ui::Align::kCenter), "Icon",
             "icons/timer.svg");
    engine::Text& timer =
        ui::Label(ui::Place(timerBox, "Timer"), "00:00:00", Theme::kBodySize, Theme::kTextOnGold);
    timer.SetBold(true);
    timer.SetWrap(false);
    // The label lies over the button, so it must not catch the press meant for it.
    timer.SetRaycastTarget(false);
    auto& use = button.AddComponent<EquipmentUseBtn>(timer);
    // The captured component sits on the button's own node, so the reference does not point
    // outside the node that is pressed.
    press.Bind([&use] { use.Use(); });
    parts.button = &use;
    return row.AddComponent<EquipmentItem>(parts);
}

// Keeps a pointer to the piece, so the piece must outlive the row. Returns the row itself so that
// calls can be chained.
EquipmentItem& EquipmentItem::Initialize(Equipment& equipment) {
    _equipment = &equipment;
    _lang = &Game::Instance()->Lang();
    _parts.icon->SetSprite(equipment.Data().Icon);
    _parts.button->Initialize(equipment);
    // UpdateText reads both _equipment and _lang, so they are set before this. The direct call
    // below fills the texts without waiting for a language change.
    _localization = _lang->LocalizationEvent().Subscribe([this] { UpdateText(); });
    UpdateText();
    return *this;
}

void EquipmentItem::UpdateText() {
    _parts.name->SetValue(equipment_texts::Name(*_lang, _equipment->Data()));
    _parts.description->SetValue(equipment_texts::Description(*_lang, _equipment->Data()));
}

void EquipmentItem::OnDisable() {
    // A flash running when the panel closes must not be there when it opens again.
    _parts.lighting->Stop();
    // Setting the alpha to zero hides the highlight whatever point the flash had reached.
    _parts.bg->GetNode().SetAlpha(0.0f);
}

}  // namespace deepvein

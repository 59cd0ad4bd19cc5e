/*
 * Builds and fills one machine's row in the tools panel. Template lays out the parts with empty
 * texts and hands them to the component; Initialize then binds a machine and fills them in. The
 * texts are written again at each localization event, while the icon and the owned mark are set
 * just once.
 */
#include "game/production/ProductionItem.h"

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"
#include "game/production/Production.h"

namespace deepvein {
namespace {

constexpr float kPad = 10.0f;
constexpr float kIconSide = 72.0f;
constexpr float kBoughtSide = 44.0f;
constexpr float kNameHeight = 30.0f;

// The format with every "{0}" replaced by `value`.
std::string FormatWith(std::string format, std::string_view value) {
    // The search resumes after the inserted value, so a value that itself held the slot could not
    // loop forever. With "x{0}, {0}" and "12", the first slot at 1 gives "x12, {0}" and the search
    // goes on from 3.
    constexpr std::string_view kSlot = "{0}";
    for (auto at = format.find(kSlot); at != std::string::npos;
         at = format.find(kSlot, at + value.size())) {
        format.replace(at, kSlot.size(), value);
    }
    return format;
}

}  // namespace

ProductionItem& ProductionItem::Template(engine::Node& parent, const char* name,
                                         engine::Rect rect) {
    engine::Node& row = ui::Place(ui::Box(parent, rect), name);
    const float width = rect.width;
    const float height = rect.height;
    ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);

    Parts parts;
    parts.icon = &ui::Icon(ui::Box(row, {kPad, (height - kIconSide) * 0.5f, kIconSide, kIconSide}),
                           "Icon", "");
    // The text starts at 10 * 2 + 72 = 92. In a row 600 wide it gets 600 - 92 - 44 - 30 = 434 and
    // ends at 526, which leaves 15 before the owned mark at 541.
    const float textLeft = kPad * 2 + kIconSide;
    const float textWidth = width - textLeft - kBoughtSide - kPad * 3;
    parts.name =
        &ui::Label(ui::Place(ui::Box(row, {textLeft, kPad, textWidth, kNameHeight}), "Name"), "",
                   Theme::kBodySize, Theme::kGoldLight, engine::TextAlignment::Left);
    parts.name->SetBold(true);
    parts.name->SetWrap(false);
    parts.name->SetRaycastTarget(false);
    // Starts 2 below the name, at 42, and takes the height that is left, ending kPad above the
    // row's bottom edge.
    parts.description =
        &ui::Label(ui::Place(ui::Box(row, {textLeft, kPad + kNameHeight + 2, textWidth,
                                           height - kNameHeight - kPad * 2 - 2}),
                             "Description"),
                   "", Theme::kSmallSize, Theme::kText, engine::TextAlignment::Left);
    parts.description->SetRaycastTarget(false);
    parts.bought =
        &ui::Icon(ui::Box(row, {width - kBoughtSide - kPad * 1.5f, (height - kBoughtSide) * 0.5f,
                                kBoughtSide, kBoughtSide}),
                  "Bought", "icons/owned.svg")
             .GetNode();
    return row.AddComponent<ProductionItem>(parts);
}

ProductionItem& ProductionItem::Initialize(Production& production) {
    // The machine and the language are stored first because UpdateText reads both.
    _production = &production;
    _lang = &Game::Instance()->Lang();
    _parts.icon->SetSprite(production.Data().Icon);
    // Read once: the row does not follow SwitchEvent, so the machine has to be on by now for the
    // mark to show.
    _parts.bought->SetActive(production.IsActive());
    // The handler captures this; OnDestroy unsubscribes it so that it cannot run on a destroyed
    // row.
    _localization = _lang->LocalizationEvent().Subscribe([this] { UpdateText(); });
    UpdateText();
    return *this;
}

void ProductionItem::UpdateText() {
    const ProductionData& data = _production->Data();
    _parts.name->SetValue(_lang->GetLocalized(data.Name));
    _parts.description->SetValue(
        FormatWith(_lang->GetLocalized(data.Description), std::to_string(data.Bonus)));
}

}  // namespace deepvein

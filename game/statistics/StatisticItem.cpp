/*
 * Builds and fills one row of the statistics list. Template lays out the panel, icon and label
 * with empty content and hands the last two to the component; Initialize then sets the sprite and
 * the text, and may be called again to replace them.
 */
#include "game/statistics/StatisticItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/statistics/StatisticData.h"

namespace deepvein {
namespace {

constexpr float kIconSide = 38.0f;
constexpr float kRowPadding = 6.0f;

}  // namespace

StatisticItem& StatisticItem::Template(engine::Node& parent, std::size_t index, float top,
                                       float width) {
    engine::Node& row = ui::Place(ui::Box(parent, {0.0f, top, width, kHeight}),
                                  "StatisticItem" + std::to_string(index));
    ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);
    // The side padding is 2 * 6 = 12 and the icon column stays 38 wide, so the label takes
    // whatever width is left after the gap.
    const auto [iconBox, nameBox] =
        ui::Row(ui::Box(row), {.padding = {kRowPadding * 2.0f, 0.0f}, .gap = Theme::kGap},
                {ui::Fixed(kIconSide), ui::Flex()});
    engine::Image& icon =
        ui::Icon(iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter), "Icon", {});
    engine::Text& name = ui::Label(ui::Place(nameBox, "Name"), {}, Theme::kSmallSize, Theme::kText,
                                   engine::TextAlignment::Left);
    name.SetRaycastTarget(false);
    return row.AddComponent<StatisticItem>(icon, name);
}

void StatisticItem::Initialize(const StatisticData& data, const std::string& amount,
                               const std::string& nextLine) {
    _icon->SetSprite(data.Icon);
    // The colon and space come before nextLine, so a line break there leaves the space at the end
    // of the first line: "Label: ", then "12" below.
    _name->SetValue(Game::Instance()->Lang().GetLocalized(data.Name) + ": " + nextLine + amount);
}

}  // namespace deepvein

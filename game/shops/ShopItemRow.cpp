/*
 * Lays out one shop row from left to right: the icon, the reward amount, and room for the payment
 * buttons. It creates the icon and an empty amount label but no buttons; it only hands back their
 * places, which the gold and gem items fill with their own button types.
 */
#include "game/shops/ShopItemRow.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kPad = 12.0f;
constexpr float kIconSide = 44.0f;

}  // namespace

ShopItemRow ShopItemRow::Build(ui::Box place, std::string name, std::string icon, bool adButton,
                               bool gemButton) {
    ShopItemRow row;
    engine::Node& node = ui::Place(place, std::move(name));
    row.node = &node;
    ui::Panel(node, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);

    // One button takes 140 and two take 280 plus the gap between them; with none the width is 0
    // and the reward label gets the space.
    const float buttons = (adButton ? kButtonWidth : 0.0f) + (gemButton ? kButtonWidth : 0.0f) +
                          (adButton && gemButton ? Theme::kStackGap : 0.0f);
    const auto [iconBox, rewardBox, buttonsBox] =
        ui::Row(ui::Box(node).Inset({kPad, 0.0f}), {.gap = kPad},
                {ui::Fixed(kIconSide), ui::Flex(), ui::Fixed(buttons)});
    ui::Icon(iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter), "Icon", std::move(icon));
    row.reward = &ui::Label(ui::Place(rewardBox, "Reward"), "", Theme::kNumberSize,
                            Theme::kGoldLight, engine::TextAlignment::Left);
    row.reward->SetBold(true);
    row.reward->SetWrap(false);
    row.reward->SetRaycastTarget(false);
    ui::Emboss(*row.reward);

    // Splits the same widths that `buttons` adds up, so the two must be changed together. An
    // unused button and the gap become cells of width 0, which lets a single button fill the whole
    // area.
    const auto [adBox, gap, gemBox] =
        ui::Row(buttonsBox, {},
                {ui::Fixed(adButton ? kButtonWidth : 0.0f),
                 ui::Fixed(adButton && gemButton ? Theme::kStackGap : 0.0f),
                 ui::Fixed(gemButton ? kButtonWidth : 0.0f)});
    (void)gap;
    // The place is set only for a button that was asked for, and callers take an empty one as "no
    // such button". Centred in a row 64 high, a button 52 high has 6 above and below it.
    if (adButton) {
        row.adPlace = adBox.Anchor({kButtonWidth, kButtonHeight}, ui::Align::kCenter);
    }
    if (gemButton) {
        row.gemPlace = gemBox.Anchor({kButtonWidth, kButtonHeight}, ui::Align::kCenter);
    }
    return row;
}

}  // namespace deepvein

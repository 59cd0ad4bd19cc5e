/*
 * Builds the offer button and handles its single press. Spawn wires the button to ClickBtn but
 * leaves both boosts null, so Initialize has to run before a press arrives, because ClickBtn
 * dereferences them. The press plays the click, hands the pair to the popup and destroys the
 * button's own node.
 */
#include "game/boosts/RewardedBoostBtn.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/sound/Sound.h"
#include "game/boosts/BoostAdsAndPopups.h"
#include "game/core/Game.h"
#include "game/ui/Layout.h"
#include "game/ui/UiKit.h"

namespace deepvein {

RewardedBoostBtn& RewardedBoostBtn::Spawn(engine::Node& bar,
                                          std::shared_ptr<const engine::AudioClip> click) {
    engine::Node& node = ui::Place(ui::Box(bar), "RewardedBoostBtn");
    engine::Button& button = ui::MakeButton(node, Theme::kGold, Theme::kPanelRadius);
    // The icon's cell is as wide as the button's height less two gaps, which matches the height
    // left inside the inset and keeps the cell square; the label takes the remaining width.
    const auto [iconBox, labelBox] =
        ui::Row(ui::Box(node).Inset(Theme::kStackGap), {.gap = Theme::kStackGap},
                {ui::Fixed(node.GetTransform().size.y - 2 * Theme::kStackGap), ui::Flex()});
    ui::Icon(iconBox, "Icon", "icons/boost.svg");
    engine::Text& label =
        ui::LocalizedLabel(ui::Place(labelBox, "Label"), "BoostOffer", Theme::kBodySize,
                           Theme::kTextOnGold, engine::TextAlignment::Center, true);
    label.SetBold(true);
    auto& offer = node.AddComponent<RewardedBoostBtn>(std::move(click));
    button.Bind([&offer] { offer.ClickBtn(); });
    return offer;
}

void RewardedBoostBtn::Initialize(Boost& boostCommon, Boost& boostLegendary) {
    _boostCommon = &boostCommon;
    _boostLegendary = &boostLegendary;
}

void RewardedBoostBtn::ClickBtn() {
    if (GetNode().IsBeingDestroyed()) {
        return;  // a second press in the same frame opens no second popup
    }
    Game::Instance()->Sound().PlaySoundFx(_click, false, EnumPitch::Pitch1);
    BoostAdsAndPopups::OpenBoostPopup(*_boostCommon, *_boostLegendary);
    GetNode().Destroy();
}

}  // namespace deepvein

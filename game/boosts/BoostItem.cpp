/*
 * Builds one choice of the boost popup and ties its ad button to a boost. Template lays out the
 * nodes without knowing the boost; Initialize then fills in picture and label and must run before
 * Reward or Invalid, which use the boost and popup pointers it stores.
 */
#include "game/boosts/BoostItem.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "framework/localization/Localization.h"
#include "game/boosts/Boost.h"
#include "game/boosts/BoostAdsAndPopups.h"
#include "game/boosts/PopupBoost.h"
#include "game/core/Game.h"
#include "game/ui/Layout.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr float kIconSide = 96.0f;

// Clamping before scaling keeps the result within 0 to 255, so it fits two hex digits: 0.5 gives
// 127.5, rounded to 128 or 80 in hex, while an unclamped 1.2 would give 306 and a third digit.
int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

BoostItem& BoostItem::Template(ui::Box place, std::string name, engine::Color bonusColor) {
    engine::Node& node = ui::Place(place, std::move(name));
    ui::Panel(node, Theme::kPanelInset, Theme::kPanelRadius).SetRaycastTarget(false);
    const auto [iconBox, buttonBox] = ui::Row(
        ui::Box(node).Inset(Theme::kGap), {.gap = Theme::kGap}, {ui::Fixed(kIconSide), ui::Flex()});
    engine::Image& icon =
        ui::Icon(iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter), "Icon", {});
    CASInterstitialAdBtn& adsBtn = BoostAdsAndPopups::AdButton(buttonBox);
    return node.AddComponent<BoostItem>(icon, adsBtn, bonusColor);
}

std::string BoostItem::MultiplierText(engine::Color color, std::int32_t bonus) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>x{}</color>", Channel(color.r), Channel(color.g),
                       Channel(color.b), bonus);
}

void BoostItem::Initialize(Boost& boost, PopupBoost& popup) {
    _boost = &boost;
    _popup = &popup;
    const BoostData& data = boost.Data();
    _icon->SetSprite(data.Icon);
    const Localization& lang = Game::Instance()->Lang();
    // Two lines: the localized name, then multiplier, time and unit. A Bonus of 3 and a BoostTime
    // of 30 give x3, the text for "For", and 30 with the text for "Ss" directly behind it.
    const std::string label =
        lang.GetLocalized(data.Description) + "\n" +
        fmt::format("{} {} {}{}", MultiplierText(_bonusColor, data.Bonus), lang.GetLocalized("For"),
                    data.BoostTime, lang.GetLocalized("Ss"));
    BoostAdsAndPopups::BindAdButton(*_adsBtn, *this, label);
}

void BoostItem::Reward(bool isSound) {
    _boost->Reward(isSound);
    _popup->ClosePopup(isSound);
}

void BoostItem::Invalid() {
    _boost->Invalid();
    _popup->ClosePopup(false);
}

}  // namespace deepvein

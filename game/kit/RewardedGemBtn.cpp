/*
 * Builds a gem-priced button and keeps its colours in step with the player's gems. Template
 * creates the widgets and binds the press, but the button works only after Initialize supplies the
 * reward and price. Gem updates and re-enabling both lead to Refresh, which recomputes
 * availability, while a press goes through Gem with the reward and the price.
 */
#include "game/kit/RewardedGemBtn.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/values/BigValue.h"
#include "game/core/Game.h"
#include "game/core/Gem.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kIconMax = 32.0f;
constexpr float kPadX = 10.0f;
constexpr float kPadY = 6.0f;

}  // namespace

RewardedGemBtn& RewardedGemBtn::Template(ui::Box place, std::string name) {
    engine::Node& node = ui::Place(place, std::move(name));
    engine::Button& button = ui::MakeButton(node, Theme::kGem);
    const ui::Box inner = ui::Box(node).Inset({kPadX, kPadY});
    // Limited by the inner height, so in a low button the square icon shrinks instead of sticking
    // out.
    const float iconSide = std::min(kIconMax, inner.Height());
    const auto [iconPlace, costPlace] =
        ui::Row(inner, {.gap = 6.0f}, {ui::Fixed(iconSide), ui::Flex()});
    Parts parts;
    parts.button = node.GetComponent<engine::Image>();
    parts.icon = &ui::Icon(iconPlace.Anchor({iconSide, iconSide}, ui::Align::kCenter), "Icon",
                           "icons/gem.svg");
    parts.cost = &ui::Label(ui::Place(costPlace, "Cost"), "", Theme::kBodySize, Theme::kTextOnGold,
                            engine::TextAlignment::Center);
    parts.cost->SetBold(true);
    parts.cost->SetWrap(false);
    parts.cost->SetRaycastTarget(false);
    auto& gemBtn = node.AddComponent<RewardedGemBtn>(parts);
    button.Bind([&gemBtn] { gemBtn.ClickBtn(); });
    return gemBtn;
}

void RewardedGemBtn::Initialize(IReward& reward, std::int32_t gemCost) {
    _gem = &Game::Instance()->Get<Gem>();
    _reward = &reward;
    _gemCost = gemCost;
    // The price is written once here; Refresh changes only its colour.
    _parts.cost->SetValue(FormateBigNums::GetFormate(BigValue(gemCost)));
    _gemUpdate = _gem->UpdateEvent().Subscribe([this] { Refresh(); });
    // Needs _gem and _gemCost, so it follows their assignment.
    Refresh();
    _isInitialized = true;
}

void RewardedGemBtn::ClickBtn() {
    assert(_isInitialized && "ClickBtn before Initialize");
    // Where asserts are compiled out, an early press is dropped here instead of going through a
    // null _gem.
    if (!_isInitialized) {
        return;
    }
    // Availability is deliberately not tested, because a press without enough gems must still
    // reach Gem to be refused there.
    _gem->SubWrapper(*_reward, _gemCost);
}

void RewardedGemBtn::OnEnable() {
    // The component can be enabled before Initialize, when _gem is still null and Refresh would
    // dereference it.
    if (_isInitialized) {
        Refresh();
    }
}

void RewardedGemBtn::Refresh() {
    // Stored so that IsAvailable answers with the same result the colours were chosen from.
    _isAvailable = _gem->HasKey(_gemCost);
    const engine::Color face = _isAvailable ? _look.availableColor : _look.unavailableColor;
    _parts.button->SetColor(face);
    // The icon keeps its own colours while the price can be paid and dims with the face otherwise.
    _parts.icon->SetColor(_isAvailable ? engine::Color::White() : _look.unavailableColor);
    _parts.cost->SetColor(_isAvailable ? _look.availableText : _look.unavailableText);
}

}  // namespace deepvein

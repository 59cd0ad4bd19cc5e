/*
 * Shows a running boost as a chip in a bar. Spawn creates the chip and lays the bar out again, and
 * the caller then binds it with Initialize. From there the boost's timer event only decides when
 * the chip goes, while the ring empties by its own fixed steps. When a chip is destroyed, the ones
 * left in the bar are spread out again.
 */
#include "game/boosts/ActiveBoost.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/values/Const.h"
#include "game/boosts/Boost.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kChipWidth = 232.0f;
constexpr float kTimerInset = 2.0f;  // the ring shows around the icon
constexpr engine::Color kTimerColor = Theme::kGoldLight;
constexpr engine::Color kChipColor{0.059f, 0.086f, 0.145f, 0.8f};

}  // namespace

std::unique_ptr<engine::Node> ActiveBoost::Template() {
    auto root = std::make_unique<engine::Node>("ActiveBoost");
    root->GetTransform().size = {kChipWidth, Theme::kStatusRowHeight};
    // The background is no raycast target, so the panel does not catch presses.
    ui::Panel(*root, kChipColor, Theme::kStatusRowHeight * 0.5f).SetRaycastTarget(false);
    const auto [iconBox, textBox] = ui::Row(ui::Box(*root), {.gap = Theme::kStackGap},
                                            {ui::Fixed(Theme::kStatusRowHeight), ui::Flex()});
    engine::Image& timer = ui::Icon(iconBox, "IconTimer", "icons/boost-timer.svg", kTimerColor);
    timer.SetFillMethod(engine::FillMethod::Radial360);
    timer.SetFillAmount(1.0f);
    engine::Image& icon = ui::Icon(iconBox.Inset(Theme::kStackGap - kTimerInset), "Icon", {});
    engine::Text& description =
        ui::Label(ui::Place(textBox.Inset({0.0f, 0.0f, Theme::kStackGap, 0.0f}), "Description"), {},
                  Theme::kSmallSize, Theme::kText, engine::TextAlignment::Left);
    description.SetWrap(false);
    ui::Emboss(description);
    root->AddComponent<ActiveBoost>(timer, icon, description);
    return root;
}

// The new chip has no boost yet, so Initialize must follow. Arranging at once lets the chips
// already there make room for it.
ActiveBoost& ActiveBoost::Spawn(engine::Node& bar) {
    auto& chip = bar.GetScene()->Instantiate<ActiveBoost>([] { return Template(); }, &bar);
    Arrange(bar, nullptr);
    return chip;
}

// `leaving` is needed because a chip calling this from its own OnDestroy may still be among the
// bar's children. Children without an ActiveBoost are ignored and keep their place.
void ActiveBoost::Arrange(engine::Node& bar, const engine::Node* leaving) {
    std::vector<engine::Node*> chips;
    for (const auto& child : bar.Children()) {
        if (child.get() != leaving && !child->IsBeingDestroyed() &&
            child->GetComponent<ActiveBoost>() != nullptr) {
            chips.push_back(child.get());
        }
    }
    // Also keeps the division by `count` below from dividing by zero.
    if (chips.empty()) {
        return;
    }
    // Chips keep their width while they fit, and share the bar once more of them run.
    const float width = bar.GetTransform().size.x;
    const float count = static_cast<float>(chips.size());
    // The gaps come off before the width is shared. With a gap of 8 and a bar 700 wide, two chips
    // could take 346 each and so keep 232, while three get (700 - 16) / 3 = 228.
    const float chipWidth = std::min(kChipWidth, (width - Theme::kStackGap * (count - 1)) / count);
    float x = 0.0f;
    for (engine::Node* chip : chips) {
        engine::Transform& transform = chip->GetTransform();
        // Anchor and pivot sit in the same corner, so `x` is simply the distance from the bar's
        // edge to the chip's edge.
        transform.anchor = {0.0f, 0.0f};
        transform.pivot = {0.0f, 0.0f};
        transform.position = {x, 0.0f};
        // Scaling, rather than setting a smaller size, shrinks the ring, icon and text together,
        // in height as well as width.
        const float scale = chipWidth / kChipWidth;
        transform.scale = {scale, scale};
        x += chipWidth + Theme::kStackGap;
    }
}

void ActiveBoost::Initialize(Boost& boost) {
    _boost = &boost;
    _lang = &Game::Instance()->Lang();
    // The share of the ring removed per fixed step. If TICK were 0.02 and BoostTime 100, each step
    // would take 0.0002 and the full ring would last 5000 steps. The catalogue check keeps
    // BoostTime at 1 or more, so the divisor is not zero.
    _filler = Const::TICK / static_cast<float>(boost.Data().BoostTime);
    _icon->SetSprite(boost.Data().Icon);
    _subscriptions.push_back(
        boost.TimerChangeEvent().Subscribe([this](std::int64_t time) { OnTimerChange(time); }));
    _subscriptions.push_back(_lang->LocalizationEvent().Subscribe([this] { WriteText(); }));
    // Applies the current timer by hand, since the event only reports later changes: a boost
    // already at 0 removes its chip here.
    OnTimerChange(boost.Timer());
    WriteText();
}

float ActiveBoost::FillAmount() const {
    return _iconTimer->FillAmount();
}

void ActiveBoost::OnTimerChange(std::int64_t time) {
    if (time == 0) {
        GetNode().Destroy();
    }
}

void ActiveBoost::WriteText() {
    // A description localized as "Tap force" with a Bonus of 2 reads "Tap force x2". It is built
    // anew on each language change.
    _description->SetValue(_lang->GetLocalized(_boost->Data().Description) + " x" +
                           std::to_string(_boost->Data().Bonus));
}

void ActiveBoost::FixedUpdate() {
    // Stops the steps once the ring is empty, which may come before the boost itself ends.
    if (_iconTimer->FillAmount() > 0.0f) {
        _iconTimer->SetFillAmount(_iconTimer->FillAmount() - _filler);
    }
}

void ActiveBoost::OnDestroy() {
    // Both handlers hold `this`, so their subscriptions go before the component does.
    _subscriptions.clear();
    // When the whole bar is going down there is nothing left to lay out.
    if (engine::Node* bar = GetNode().Parent(); bar != nullptr && !bar->IsBeingDestroyed()) {
        Arrange(*bar, &GetNode());
    }
}

}  // namespace deepvein

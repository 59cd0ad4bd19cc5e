/*
 * Builds the ad button and keeps its look in step with the ad format. Build runs Place, BuildParts
 * and Wire in that order, leaving a button that shows loading and ignores presses. Bind then
 * supplies the reward and the format, after which the format's update event drives ShowState and a
 * press goes to ShowAd. The reward and format are held as plain pointers and must outlive their
 * use here.
 */
#include "game/kit/CASAdBtn.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/interfaces/IReward.h"
#include "game/core/VideoAd.h"
#include "game/kit/AdSpinner.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {

// The values follow the order of Look's fields. All four are colours, so a swapped pair would
// still compile.
CASAdBtn::Look CASAdBtn::DefaultLook() {
    return Look{Theme::kTextOnGold, Theme::kGold, Theme::kTextMuted, Theme::kUnavailable};
}

CASAdBtn::Parts CASAdBtn::BuildParts(engine::Node& node) {
    Parts parts;
    // The image is looked up on the node itself, so Place must have made the button first.
    parts.buttonImg = node.GetComponent<engine::Image>();
    // The icon is as tall as the button less a gap above and below, up to 44.
    const float side = std::min(node.GetTransform().size.y - 2 * Theme::kStackGap, 44.0f);
    const auto [iconBox, labelBox] =
        ui::Row(node, {.padding = {Theme::kStackGap * 1.5f, 0.0f}, .gap = Theme::kStackGap},
                {ui::Fixed(side), ui::Flex()});
    const ui::Box iconPlace = iconBox.Anchor({side, side}, ui::Align::kCenter);
    parts.iconAd = &ui::Icon(iconPlace, "IconAd", "icons/video.svg");
    // The spinner overlaps the icon's lower right corner and sticks out: with a side of 40 it is
    // 24 wide, starts at 24 and ends 8 past the edge.
    engine::Image& spinner = ui::Icon(
        iconPlace.Anchor({side * 0.6f, side * 0.6f}, ui::Align::kBottomRight, {side * 0.2f, 0}),
        "IconLoad", "icons/spinner.svg", Theme::kText);
    spinner.GetNode().AddComponent<AdSpinner>();
    parts.iconLoad = &spinner.GetNode();
    engine::Text& label = ui::Label(ui::Place(labelBox, "Label"), {}, Theme::kBodySize);
    label.SetBold(true);
    // Owners' labels can be long (a boost's name over its multiplier): they break into lines
    // where the button is tall enough, then shrink.
    label.SetWrap(true);
    label.SetRaycastTarget(false);
    parts.text = &label;
    return parts;
}

engine::Node& CASAdBtn::Place(ui::Box place, std::string name) {
    engine::Node& node = ui::Place(place, std::move(name));
    ui::MakeButton(node, DefaultLook().unavailableFaceColor);
    return node;
}

void CASAdBtn::Wire() {
    GetNode().GetComponent<engine::Button>()->Bind([this] { ClickBtn(); });
    ShowState(EnumAdState::Loading);
}

void CASAdBtn::Bind(IReward& reward, VideoAd* ad, std::string text) {
    _reward = &reward;
    _ad = ad;
    UpdateText(std::move(text));
    // Drops an earlier subscription first, so that binding again without a format does not leave
    // the old one changing the look.
    _update = {};
    if (_ad != nullptr) {
        _update = _ad->UpdateEvent().Subscribe([this](EnumAdState state) { ShowState(state); });
    }
    // Reads the current state directly rather than waiting for the next update; no format counts
    // as loading.
    ShowState(_ad != nullptr ? _ad->AdState() : EnumAdState::Loading);
    _isInitialized = true;
}

void CASAdBtn::UpdateText(std::string text) {
    _parts.text->SetValue(std::move(text));
}

// The state is not checked here, so a press while loading still reaches ShowAd.
void CASAdBtn::ClickBtn() {
    if (_reward == nullptr) {
        return;  // pressed before its owner initialized it
    }
    if (_ad == nullptr) {
        _reward->Invalid();
        return;
    }
    _ad->ShowAd(*_reward);
}

void CASAdBtn::OnEnable() {
    // The state may have changed while the button was hidden.
    if (_isInitialized) {
        ShowState(_ad != nullptr ? _ad->AdState() : EnumAdState::Loading);
    }
}

void CASAdBtn::OnDestroy() {
    // The callback captures this object, so the subscription must not outlive it.
    _update = {};
}

// Both cases set the same four widgets, so nothing of the previous state is left behind. A new
// state would need to do likewise.
void CASAdBtn::ShowState(EnumAdState state) {
    switch (state) {
        case EnumAdState::Loaded:
            _parts.iconLoad->SetActive(false);
            _parts.buttonImg->SetColor(_look.availableColor);
            _parts.iconAd->SetColor(_look.availableColor);
            _parts.text->SetColor(_look.availableTextColor);
            break;
        case EnumAdState::Loading:
            _parts.iconLoad->SetActive(true);
            _parts.buttonImg->SetColor(_look.unavailableFaceColor);
            _parts.iconAd->SetColor(_look.unavailableColor);
            _parts.text->SetColor(_look.unavailableColor);
            break;
    }
}

// ---- The rewarded video's button ----

CASRewardedAdBtn& CASRewardedAdBtn::Template(ui::Box place, std::string name) {
    return Build<CASRewardedAdBtn>(place, std::move(name));
}

void CASRewardedAdBtn::Initialize(IReward& reward, VideoAd* ad, std::string text) {
    Bind(reward, ad, std::move(text));
}

}  // namespace deepvein

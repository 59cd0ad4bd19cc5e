/*
 * Builds the button that shows a video and keeps its look in step with that video's state. Build
 * lays out the parts, adds the component and shows it as Loading; Bind then supplies the reward,
 * the ad and the label, and follows the ad's state event. A click is passed to the ad, and its
 * outcome comes back through the IReward, not through the button. Until Bind has run, clicks do
 * nothing.
 */
#include "game/ads/CASAdBtn.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/interfaces/IReward.h"
#include "game/ads/AdSpinner.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASInterstitialAdBtn.h"
#include "game/ads/CASRewardedAd.h"
#include "game/ads/CASRewardedAdBtn.h"
#include "game/ads/CASVideoAd.h"
#include "game/ui/Layout.h"
#include "game/ui/Theme.h"
#include "game/ui/UiKit.h"

namespace deepvein {

CASAdBtn::Look CASAdBtn::DefaultLook() {
    return Look{Theme::kTextOnGold, Theme::kGold, Theme::kTextMuted, Theme::kUnavailable};
}

CASAdBtn::Parts CASAdBtn::BuildParts(engine::Node& node) {
    Parts parts;
    // Looked up on the node itself, so the face Image must already exist: Build calls MakeButton
    // before this.
    parts.buttonImg = node.GetComponent<engine::Image>();
    // The icon fills the row's height less one gap above and below, capped at 44. With a gap of g,
    // any height from 44 + 2g upwards gives 44.
    const float side = std::min(node.GetTransform().size.y - 2 * Theme::kStackGap, 44.0f);
    const auto [iconBox, labelBox] =
        ui::Row(node, {.padding = {Theme::kStackGap * 1.5f, 0.0f}, .gap = Theme::kStackGap},
                {ui::Fixed(side), ui::Flex()});
    const ui::Box iconPlace = iconBox.Anchor({side, side}, ui::Align::kCenter);
    parts.iconAd = &ui::Icon(iconPlace, "IconAd", "icons/video.svg");
    // The spinner is sized from the icon: for a side of 44 it is 26.4 across, anchored at the
    // bottom right corner with an offset of 8.8 along x.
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

// The definition is visible only in this file, which is why both buttons' Template functions are
// defined here too. T must be constructible from Parts and Look.
template <class T>
T& CASAdBtn::Build(ui::Box place, std::string name) {
    engine::Node& node = ui::Place(place, std::move(name));
    engine::Button& button = ui::MakeButton(node, DefaultLook().unavailableFaceColor);
    T& component = node.AddComponent<T>(BuildParts(node), DefaultLook());
    // The handler keeps a reference to the component, which sits on the same node as the button.
    button.Bind([&component] { component.ClickBtn(); });
    component.ShowState(EnumAdState::Loading);
    return component;
}

void CASAdBtn::Bind(IReward& reward, CASVideoAd* ad, std::string text) {
    _reward = &reward;
    _ad = ad;
    UpdateText(std::move(text));
    // Dropping the old subscription first means that binding again, even to a null ad, stops
    // following the earlier one.
    _update = {};
    if (_ad != nullptr) {
        _update = _ad->UpdateEvent().Subscribe([this](EnumAdState state) { ShowState(state); });
    }
    // The event reports only later changes, so the present state is applied by hand.
    ShowState(_ad != nullptr ? _ad->AdState() : EnumAdState::Loading);
    _isInitialized = true;
}

void CASAdBtn::UpdateText(std::string text) {
    _parts.text->SetValue(std::move(text));
}

void CASAdBtn::ClickBtn() {
    if (_reward == nullptr) {
        return;  // pressed before its owner initialized it
    }
    if (_ad == nullptr) {
        // Without an ad the refusal is given here; an ad that is not loaded gives the same answer
        // from ShowAd.
        _reward->Invalid();
        return;
    }
    _ad->ShowAd(*_reward);
}

// Before Bind there is no ad to read, and the Loading look set by Build stands.
void CASAdBtn::OnEnable() {
    // The state may have changed while the button was hidden.
    if (_isInitialized) {
        ShowState(_ad != nullptr ? _ad->AdState() : EnumAdState::Loading);
    }
}

void CASAdBtn::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    _update = {};
}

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

// ---- The two formats' buttons ----

CASRewardedAdBtn& CASRewardedAdBtn::Template(ui::Box place, std::string name) {
    return Build<CASRewardedAdBtn>(place, std::move(name));
}

// Bind accepts either format; the typed parameter keeps an interstitial from being passed to a
// rewarded button.
void CASRewardedAdBtn::Initialize(IReward& reward, CASRewardedAd* ad, std::string text) {
    Bind(reward, ad, std::move(text));
}

CASInterstitialAdBtn& CASInterstitialAdBtn::Template(ui::Box place, std::string name) {
    return Build<CASInterstitialAdBtn>(place, std::move(name));
}

void CASInterstitialAdBtn::Initialize(IReward& reward, CASInterstitialAd* ad, std::string text) {
    Bind(reward, ad, std::move(text));
}

}  // namespace deepvein

/*
 * Builds one offer row and pays out its gold. Template places the description and a button of the
 * requested kind; Initialize sets the amount and passes the item to that button as its IReward.
 * Reward then takes the popup's claim, adds the gold and closes the popup, while Invalid only
 * plays a sound.
 */
#include "game/offline/OfflineEarningItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/sound/Sound.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/Layout.h"
#include "game/kit/RewardedGemBtn.h"
#include "game/kit/UiKit.h"
#include "game/offline/OfflineOffer.h"
#include "game/offline/PopupOfflineEarnings.h"
#include "game/offline/RewardedFreeBtn.h"

namespace deepvein {
namespace {

// Sizes both the fixed column and the button anchored in it, so the two must stay equal for the
// button to fit.
constexpr float kButtonWidth = 170.0f;

}  // namespace

OfflineEarningItem& OfflineEarningItem::Template(ui::Box place, std::string name, Kind kind) {
    engine::Node& row = ui::Place(place, std::move(name));
    ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);
    const auto [descriptionBox, buttonBox] =
        ui::Row(row, {.padding = {Theme::kPanelPadding, Theme::kStackGap}, .gap = Theme::kGap},
                {ui::Flex(), ui::Fixed(kButtonWidth)});
    Parts parts;
    parts.description = &ui::Label(ui::Place(descriptionBox, "Description"), "", Theme::kNumberSize,
                                   Theme::kGoldLight, engine::TextAlignment::Left);
    parts.description->SetBold(true);
    parts.description->SetWrap(false);
    const ui::Box button =
        buttonBox.Anchor({kButtonWidth, Theme::kButtonHeight}, ui::Align::kCenter);
    // The two pointers left null are how Initialize later knows which button the row has.
    switch (kind) {
        case Kind::Free:
            parts.freeBtn = &RewardedFreeBtn::Template(button, "OfflineFree");
            break;
        case Kind::Ad:
            parts.adBtn = &CASRewardedAdBtn::Template(button);
            break;
        case Kind::Gem:
            parts.gemBtn = &RewardedGemBtn::Template(button);
            break;
    }
    return row.AddComponent<OfflineEarningItem>(parts);
}

void OfflineEarningItem::Initialize(PopupOfflineEarnings& popup, BigValue reward,
                                    std::int32_t gemCost) {
    _popup = &popup;
    // Kept for Reward, so the amount paid is the one displayed, even if the income changes while
    // the popup is open.
    _reward = reward;
    _parts.description->SetValue("+" + FormateBigNums::GetFormate(_reward));
    if (_parts.freeBtn != nullptr && _parts.freeBtn->GetNode().ActiveSelf()) {
        _parts.freeBtn->Initialize(*this);
    }
    if (_parts.adBtn != nullptr && _parts.adBtn->GetNode().ActiveSelf()) {
        // There may be no AdFormats instance; the button is then initialized with null in place of
        // a rewarded format.
        AdFormats* ads = AdFormats::Instance();
        _parts.adBtn->Initialize(*this, ads == nullptr ? nullptr : ads->Rewarded(), "");
    }
    if (_parts.gemBtn != nullptr && _parts.gemBtn->GetNode().ActiveSelf()) {
        _parts.gemBtn->Initialize(*this, gemCost);
    }
}

void OfflineEarningItem::Reward(bool isSound) {
    // One grant per popup, even for two presses in the frame before it is gone.
    if (_popup == nullptr || !_popup->TakeClaim()) {
        // A row that was never initialized ends here as well: without a popup there is no claim to
        // take and no gold is added.
        return;
    }
    Game::Instance()->Get<Gold>().AddWrapper(_reward, isSound);
    _popup->ClosePopup(isSound);
}

// Does not take the claim, so after a failed video or payment this row or another can still pay
// out.
void OfflineEarningItem::Invalid() {
    Game& game = *Game::Instance();
    game.Sound().PlaySoundFx(game.Get<OfflineOffer>().UnsuccessfulBuy(), false, EnumPitch::Pitch1);
}

}  // namespace deepvein

/*
 * Builds the popup that swaps the current quest for another, and handles the outcome of its two
 * payment buttons. Both buttons get the popup itself as their IReward: a successful payment ends
 * in Reward, a refused one in Invalid. Template must run before Initialize, which uses the button
 * pointers stored there.
 */
#include "game/quests/PopupSkipQuest.h"

#include "engine/ui/Text.h"
#include "framework/sound/Sound.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/Layout.h"
#include "game/kit/RewardedGemBtn.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"
#include "game/quests/Quest.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupSkipQuest::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSkipQuest");
    auto& popup = root->AddComponent<PopupSkipQuest>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "SkipQuest", Theme::kSmallWindow);
    ui::LocalizedLabel(ui::Place(popup_frame::Content(window), "Description"),
                       "SkipQuestDescription", Theme::kBodySize)
        .SetWrap(true);
    const auto [ad, gems] =
        ui::Row(popup_frame::ButtonBar(window), {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    popup._rewardedAdBtn = &CASRewardedAdBtn::Template(ad);
    popup._rewardedGemBtn = &RewardedGemBtn::Template(gems);
    return root;
}

void PopupSkipQuest::Initialize() {
    _quest = &Game::Instance()->Get<Quest>();
    // Without an AdFormats instance the ad button is given a null format.
    AdFormats* ads = AdFormats::Instance();
    // The video icon says it all; the gem button beside it carries the price.
    _rewardedAdBtn->Initialize(*this, ads != nullptr ? ads->Rewarded() : nullptr, "");
    _rewardedGemBtn->Initialize(*this, _quest->Catalogue().SkipGemCost);
}

void PopupSkipQuest::Reward(bool isSound) {
    // Once only: a video and a payment finishing in one frame must not skip twice.
    if (_isSkipped) {
        return;
    }
    // Set before the quest is replaced, so a second Reward arriving from here on returns at the
    // check above.
    _isSkipped = true;
    // None asks for a random kind other than the current one.
    _quest->GenerateNewQuest(EnumQuestCondition::None);
    ClosePopup(isSound);
}

void PopupSkipQuest::Invalid() {
    // _isSkipped stays false, so a later payment in the same popup still counts.
    GetSound().PlaySoundFx(_quest->RefusalClip(), false, EnumPitch::Pitch1);
}

}  // namespace deepvein

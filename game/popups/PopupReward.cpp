/*
 * Builds the reward window and fills it with a picture, an amount and an optional sound. Template
 * lays out the widgets empty and stores pointers to the icon and the text; Initialize writes
 * through them, so it needs a popup that Template built.
 */
#include "game/popups/PopupReward.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/Sound.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupReward::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupReward");
    auto& popup = root->AddComponent<PopupReward>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Reward", Theme::kRewardWindow);

    // The amount gets a fixed height at the bottom and the prize takes whatever the content has
    // left.
    const auto [prize, amountBox] = ui::Column(popup_frame::Content(window), {},
                                               {ui::Flex(), ui::Fixed(Theme::kRewardAmountHeight)});
    // A warm glow behind the prize draws the eye to it.
    ui::Icon(prize.Anchor({Theme::kPrizeGlowSide, Theme::kPrizeGlowSide}, ui::Align::kCenter),
             "Glow", "icons/glow.svg");
    // The icon shares the glow's centre and has no sprite until Initialize sets one.
    popup._icon = &ui::Icon(
        prize.Anchor({Theme::kPrizeSide, Theme::kPrizeSide}, ui::Align::kCenter), "Icon", {});

    popup._description = &ui::Label(ui::Place(amountBox, "Description"), {},
                                    Theme::kRewardAmountSize, Theme::kGoldLight);
    popup._description->SetBold(true);
    // The amount stays on one line, as its box has a fixed height.
    popup._description->SetWrap(false);
    ui::Emboss(*popup._description);

    ui::TextButton(popup_frame::ButtonBar(window), "OkBtn", "Ok", Theme::kGold, Theme::kTextOnGold)
        .Bind([&popup] { popup.ClosePopup(true); });
    return root;
}

void PopupReward::Initialize(std::string icon, std::string description, bool isSound,
                             std::shared_ptr<const engine::AudioClip> clip) {
    _icon->SetSprite(std::move(icon));
    _description->SetValue(std::move(description));
    if (isSound) {
        // The clip is used only here, so it does not matter what is passed when isSound is false.
        // GetSound fetches the sound on demand, which lets this run before the popup's Awake.
        GetSound().PlaySoundFx(std::move(clip), false, EnumPitch::Pitch1);
    }
}

}  // namespace deepvein

/*
 * Turns a press on a bonus row's button into a question and a "yes" into opening the row's link.
 * Initialize must come before any press, since it sets the kind that ClickBtn reads and the row
 * that Confirmated calls. The button itself is the receiver of the answer.
 */
#include "game/bonuses/RewardBonusBtn.h"

#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/localization/Localization.h"
#include "framework/sound/Sound.h"
#include "game/bonuses/BonusItem.h"
#include "game/bonuses/FirstArgument.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

void RewardBonusBtn::Initialize(BonusItem& bonusItem, std::int32_t bonus, EnumBonus bonusType) {
    _bonusItem = &bonusItem;
    _bonusType = bonusType;
    // A bonus of 50 shows as "+50".
    _bonus->SetValue("+" + std::to_string(bonus));
}

void RewardBonusBtn::ClickBtn() {
    Game& game = *Game::Instance();
    const Localization& lang = game.Lang();
    std::string text;
    switch (_bonusType) {
        case EnumBonus::Review:
            text = lang.GetLocalized("ReviewConfirmation");
            break;
        case EnumBonus::DownloadGame:
            // The one text here with a placeholder: its "{0}" becomes the account's email.
            text = WithFirstArgument(lang.GetLocalized("DownloadGameConfirmation"),
                                     game.Auth().Email());
            break;
        case EnumBonus::Community:
            text = lang.GetLocalized("CommunityConfirmation");
            break;
    }
    PopupFactory::Instance()->Confirmation(this, std::move(text));
}

void RewardBonusBtn::Confirmated() {
    _bonusItem->OpenLink();
}

void RewardBonusBtn::SoundClick() {
    Game::Instance()->Sound().PlaySoundFx(_click, false, EnumPitch::Pitch1);
}

}  // namespace deepvein

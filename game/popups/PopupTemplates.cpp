#include "game/popups/PopupTemplates.h"

#include "game/popups/PopupConfirmation.h"
#include "game/popups/PopupEmpty.h"
#include "game/popups/PopupError.h"
#include "game/popups/PopupErrorSkip.h"
#include "game/popups/PopupReward.h"
#include "game/popups/PopupSaveConflict.h"
#include "game/popups/PopupServerConnectionError.h"
#include "game/popups/PopupSettings.h"
#include "game/popups/PopupUpdateGame.h"

namespace deepvein {
namespace {

engine::Template Empty(const char* name, const char* titleKey, const UiClips& clips) {
    return [=] { return PopupEmpty::Template(name, titleKey, clips); };
}

}  // namespace

PopupTemplates PopupTemplates::Standard(const UiClips& clips) {
    return PopupTemplates{
        .serverConnectionError = [clips] { return PopupServerConnectionError::Template(clips); },
        .error = [clips] { return PopupError::Template(clips); },
        .errorSkip = [clips] { return PopupErrorSkip::Template(clips); },
        .updateGame = [clips] { return PopupUpdateGame::Template(clips); },
        .gold = Empty("PopupGoldShop", "GoldShop", clips),
        .gem = Empty("PopupGemShop", "GemShop", clips),
        .equipmentUse = Empty("PopupEquipmentUse", "Equipment", clips),
        .reward = [clips] { return PopupReward::Template(clips); },
        .offlineEarnings = Empty("PopupOfflineEarnings", "OfflineEarnings", clips),
        .settings = [clips] { return PopupSettings::Template(clips); },
        .confirmation = [clips] { return PopupConfirmation::Template(clips); },
        .bonuses = Empty("PopupBonuses", "Bonuses", clips),
        .skipQuest = Empty("PopupSkipQuest", "SkipQuest", clips),
        .statistics = Empty("PopupStatistics", "Statistics", clips),
        .leaders = Empty("PopupLeaders", "Leaders", clips),
        .rename = Empty("PopupRename", "Rename", clips),
        .boost = Empty("PopupBoost", "Boost", clips),
        .saveConflict = [clips] { return PopupSaveConflict::Template(clips); },
    };
}

}  // namespace deepvein

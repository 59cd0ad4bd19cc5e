// The game's features, one line each. The order is the start-up order: each feature loads its
// sections and is post-initialized after those above it.
#include "app/features/GameFeatures.h"

#include "game/ads/AdsFeature.h"
#include "game/bonuses/BonusesFeature.h"
#include "game/boosts/BoostsFeature.h"
#include "game/boosts/tapbonus/TapBonusFeature.h"
#include "game/equipment/EquipmentFeature.h"
#include "game/miners/MinersFeature.h"
#include "game/notifications/NotificationsFeature.h"
#include "game/offline/OfflineFeature.h"
#include "game/ores/OreFeature.h"
#include "game/production/ProductionFeature.h"
#include "game/quests/QuestFeature.h"
#include "game/resources/ResourcesFeature.h"
#include "game/saveconflict/SaveConflictFeature.h"
#include "game/savestatus/SaveStatusFeature.h"
#include "game/session/SessionFeature.h"
#include "game/settings/SettingsFeature.h"
#include "game/shops/ShopFeature.h"
#include "game/statistics/StatisticsFeature.h"
#include "game/tools/ToolsFeature.h"
#include "game/tutorials/TutorialFeature.h"

namespace deepvein {

// Builds the whole feature list afresh on each call and hands it over as one FeatureSet, with no
// state kept here between calls. Position in the list is the only statement of dependency, so a
// feature that needs another's sections already loaded has to stand below it. Moving a line
// therefore changes start-up behaviour even though it still compiles.
FeatureSet GameFeatures() {
    // The entries of a braced list are evaluated left to right, so the features are also created
    // in this order, from ResourcesFeature first to AdsFeature last.
    return FeatureSet({
        ResourcesFeature(),
        EquipmentFeature(),
        ProductionFeature(),
        TapBonusFeature(),
        BoostsFeature(),
        ToolsFeature(),
        MinersFeature(),
        OfflineFeature(),
        OreFeature(),
        QuestFeature(),
        BonusesFeature(),
        StatisticsFeature(),
        TutorialFeature(),
        NotificationsFeature(),
        ShopFeature(),
        SaveConflictFeature(),
        SaveStatusFeature(),
        SessionFeature(),
        SettingsFeature(),
        AdsFeature(),
    });
}

}  // namespace deepvein

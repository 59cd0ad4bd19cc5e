/*
 * Checks the offline factors: both multipliers must be at least 1, while the gem price may be 0.
 */
#include "game/offline/OfflineSettings.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const OfflineSettings& catalogue, const CatalogueCheck& check) {
    check.AtLeast("AdsReward", catalogue.AdsReward, 1);
    check.AtLeast("GemCost", catalogue.GemCost, 0);
    check.AtLeast("GemReward", catalogue.GemReward, 1);
}

}  // namespace deepvein

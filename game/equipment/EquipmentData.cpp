/*
 * Validates a loaded equipment catalogue by walking its six pieces and applying the same bounds to
 * each. Times and gem amounts may be 0, while the bonus must be at least 1.
 */
#include "game/equipment/EquipmentData.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const EquipmentCatalogue& catalogue, const CatalogueCheck& check) {
    const std::pair<const char*, const EquipmentData*> pieces[] = {
        {"Gloves", &catalogue.Gloves}, {"Respirator", &catalogue.Respirator},
        {"Helmet", &catalogue.Helmet}, {"WalkieTalkie", &catalogue.WalkieTalkie},
        {"Rope", &catalogue.Rope},     {"Safe", &catalogue.Safe}};
    for (const auto& [name, piece] : pieces) {
        // Narrows the check to this piece, using the same key as its JSON field.
        const CatalogueCheck item = check.Member(name);
        item.NotEmpty("Name", piece->Name);
        item.AtLeast("Bonus", piece->Bonus, 1);  // the rope divides prices by it
        item.AtLeast("AdsReward", piece->AdsReward, 0);
        item.AtLeast("ServerSynchronization", piece->ServerSynchronization, 0);
        item.AtLeast("GemCost", piece->GemCost, 0);
        item.AtLeast("GemReward", piece->GemReward, 0);
    }
}

}  // namespace deepvein

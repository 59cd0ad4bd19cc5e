/*
 * Validates the bonuses catalogue: the store host and each bonus's name and link must be filled
 * in, and the gem amount may be zero but not negative.
 */
#include "game/bonuses/BonusData.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const BonusesCatalogue& catalogue, const CatalogueCheck& check) {
    check.NotEmpty("StoreHost", catalogue.StoreHost);
    // These names match the JSON keys, so a refused field is reported under the key the file uses.
    const std::pair<const char*, const BonusData*> bonuses[] = {{"Brodwick", &catalogue.Brodwick},
                                                                {"Felloway", &catalogue.Felloway},
                                                                {"Tembrake", &catalogue.Tembrake},
                                                                {"Discord", &catalogue.Discord}};
    for (const auto& [name, bonus] : bonuses) {
        const CatalogueCheck item = check.Member(name);
        item.NotEmpty("Name", bonus->Name);
        item.NotEmpty("Link", bonus->Link);
        item.AtLeast("Bonus", bonus->Bonus, 0);
    }
}

}  // namespace deepvein

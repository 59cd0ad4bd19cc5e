/*
 * Validates the loaded machine catalogue, entry by entry, before the game runs on it.
 */
#include "game/production/ProductionData.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const ProductionCatalogue& catalogue, const CatalogueCheck& check) {
    const std::pair<const char*, const ProductionData*> machines[] = {
        {"DieselGenerator", &catalogue.DieselGenerator},
        {"OxygenCylinders", &catalogue.OxygenCylinders},
        {"AdditionalMine", &catalogue.AdditionalMine},
        {"Seismograph", &catalogue.Seismograph}};
    for (const auto& [name, machine] : machines) {
        // Scoping the check to the machine lets a refusal name the machine as well as the field.
        const CatalogueCheck item = check.Member(name);
        item.NotEmpty("Name", machine->Name);
        // A bonus of 1 passes; 0 is refused.
        item.AtLeast("Bonus", machine->Bonus, 1);  // the seismograph divides a charge by it
    }
}

}  // namespace deepvein

/*
 * Refuses a pickaxe entry with an empty name, a negative cost or profit, a price growth that is
 * not positive, or a starting level below 1.
 */
#include "game/tools/pickaxes/PickaxeData.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const PickaxeData& catalogue, const CatalogueCheck& check) {
    check.NotEmpty("Name", catalogue.Name);
    check.AtLeast("Cost", catalogue.Cost, 0);
    check.AtLeast("Profit", catalogue.Profit, 0);
    check.Positive("CostMultiplier", catalogue.CostMultiplier);
    check.AtLeast("DefaultLevel", catalogue.DefaultLevel, 1);  // the first level mines
}

}  // namespace deepvein

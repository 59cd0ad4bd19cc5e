/*
 * Tests a loaded miners' catalogue against the limits the miners' code relies on, first the shared
 * numbers and then each entry.
 */
#include "game/miners/MinerData.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const MinersCatalogue& catalogue, const CatalogueCheck& check) {
    check.Positive("CostMultiplier", catalogue.CostMultiplier);
    check.Positive("ProfitMultiplier", catalogue.ProfitMultiplier);
    // Zero is allowed: it starts the player with miners not yet hired.
    check.AtLeast("DefaultLevel", catalogue.DefaultLevel, 0);
    check.AtLeast("AmountMin", catalogue.AmountMin, 1);
    // Compared with AmountMin, not a fixed number, so the batch range cannot be reversed; equal
    // values pass.
    check.AtLeast("AmountMax", catalogue.AmountMax, catalogue.AmountMin);
    check.AtLeast("AmountStep", catalogue.AmountStep, 1);
    // The panel opens the next row from the first two.
    if (catalogue.Miners.size() < 2) {
        check.Refuse("Miners", "lists " + std::to_string(catalogue.Miners.size()) +
                                   " miners, at least 2 needed");
    }
    for (std::size_t i = 0; i < catalogue.Miners.size(); ++i) {
        // The entry's own checker carries its index, so a refusal can point to the miner at fault.
        const CatalogueCheck item = check.Item("Miners", i);
        item.NotEmpty("Name", catalogue.Miners[i].Name);
        item.AtLeast("Cost", catalogue.Miners[i].Cost, 0);
        item.AtLeast("Profit", catalogue.Miners[i].Profit, 0);
    }
}

}  // namespace deepvein

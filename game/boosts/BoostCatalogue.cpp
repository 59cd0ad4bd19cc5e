/*
 * Checks the boost catalogue's values field by field, so that bad data stops at loading instead of
 * upsetting the game later. The six boosts share one set of rules, the intervals are tested as
 * pairs of bounds, and each tap-speed tier is compared with the one before it.
 */
#include "game/boosts/BoostCatalogue.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const BoostCatalogue& catalogue, const CatalogueCheck& check) {
    check.AtLeast("CooldownDefault", catalogue.CooldownDefault, 0);
    // Pairs each boost with its field name for the error message, by pointer to avoid copies. A
    // boost added to the catalogue must be listed here too, or it goes unchecked.
    const std::pair<const char*, const BoostData*> boosts[] = {
        {"TapForce", &catalogue.TapForce},
        {"MinersForce", &catalogue.MinersForce},
        {"MinersSpeed", &catalogue.MinersSpeed},
        {"AutoTaps", &catalogue.AutoTaps},
        {"TapForceLegendary", &catalogue.TapForceLegendary},
        {"MinersForceLegendary", &catalogue.MinersForceLegendary}};
    for (const auto& [name, boost] : boosts) {
        const CatalogueCheck item = check.Member(name);
        item.NotEmpty("Name", boost->Name);
        // A factor, or the ticks between two payouts or taps.
        item.AtLeast("Bonus", boost->Bonus, 1);
        // The active boost's chip divides by this time to find how fast its ring empties.
        item.AtLeast("BoostTime", boost->BoostTime, 1);
    }
    check.AtLeast("TapMax", catalogue.TapMax, 1);
    check.AtLeast("TapCount", catalogue.TapCount, 0);
    check.AtLeast("TapRewardDefault", catalogue.TapRewardDefault, 0);
    // The flag is false for the interval that includes both ends and true for the two that leave
    // out their upper end. Bounds goes first because the next line reads element 0.
    check.Bounds("SpawnRateInterval", catalogue.SpawnRateInterval, false);
    check.AtLeast("SpawnRateInterval", catalogue.SpawnRateInterval[0], 0);
    check.Bounds("SpawnPosInterval", catalogue.SpawnPosInterval, true);
    check.AtLeast("SoundDelay", catalogue.SoundDelay, 0);
    check.AtLeast("TimeCount", catalogue.TimeCount, 0);
    check.AtLeast("TimeReward", catalogue.TimeReward, 0);
    check.Bounds("SpawnTimeInterval", catalogue.SpawnTimeInterval, true);
    check.AtLeast("SpawnTimeInterval", catalogue.SpawnTimeInterval[0], 1);
    check.AtLeast("TimerDefault", catalogue.TimerDefault, 1);
    check.AtLeast("TimerBonusMultiplier", catalogue.TimerBonusMultiplier, 1);
    check.AtLeast("TimerDuration", catalogue.TimerDuration, 1);
    // An empty list would pass the loop below without a single test, so it is refused here.
    check.NotEmpty("TapForTimes", catalogue.TapForTimes.size());
    for (std::size_t i = 0; i < catalogue.TapForTimes.size(); ++i) {
        const TapForTimeData& tier = catalogue.TapForTimes[i];
        // Counts may repeat but not fall: 0, 5, 5, 12 passes, while 0, 5, 3 is refused at index 2
        // because 3 is below 5. The first tier has no neighbour before it and only has to be 0 or
        // more.
        const CatalogueCheck item = check.Item("TapForTimes", i);
        // The tiers are found by the tap count, lowest first.
        item.AtLeast("Count", tier.Count, i == 0 ? 0 : catalogue.TapForTimes[i - 1].Count);
        item.AtLeast("Consumption", tier.Consumption, 0);
        item.AtLeast("Multiplier", tier.Multiplier, 1);
    }
    check.AtLeast("OfflineBonusTime", catalogue.OfflineBonusTime, 0);
}

}  // namespace deepvein

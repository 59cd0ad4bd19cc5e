#include "game/boosts/TapSpeedTier.h"

#include <algorithm>

namespace deepvein {

void TapSpeedTier::Step() {
    if (_charge <= 0) {
        return;
    }
    const auto& tiers = _catalogue.TapForTimes;
    _charge = std::clamp(_charge - _current.Consumption, 0, tiers.back().Count);
    const TapForTimeData* candidate = &tiers.front();
    for (const TapForTimeData& tier : tiers) {
        if (tier.Count < _charge) {
            candidate = &tier;
        }
    }
    // Tiers of one multiplier are one tier to the tap gold: the current one stays.
    if (candidate->Multiplier == _current.Multiplier) {
        return;
    }
    _current = *candidate;
    _changeEvent.Raise();
}

}  // namespace deepvein

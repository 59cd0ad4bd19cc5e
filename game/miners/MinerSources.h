#pragma once

#include "game/core/MultiplierSource.h"

namespace deepvein {

// Everything that changes the miners' profits, prices and payout rate. Absent ones count as
// idle; each feature that brings one fills its pointer in.
struct MinerSources {
    IMultiplierSource* respirator = nullptr;            // profit
    IMultiplierSource* rope = nullptr;                  // prices divided by its bonus
    IMultiplierSource* additionalMine = nullptr;        // profit
    IMultiplierSource* minersForce = nullptr;           // profit
    IMultiplierSource* minersForceLegendary = nullptr;  // profit
    IMultiplierSource* minersSpeed = nullptr;           // one extra payout every `Bonus` ticks
};

}  // namespace deepvein

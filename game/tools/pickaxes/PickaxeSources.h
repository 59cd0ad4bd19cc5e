#pragma once

#include "game/core/MultiplierSource.h"
#include "game/core/TapMultipliers.h"

namespace deepvein {

// Everything that multiplies the gold of a tap. Absent ones count as idle; each feature that
// brings one fills its pointer in.
struct PickaxeSources {
    IMultiplierSource* gloves = nullptr;
    IMultiplierSource* helmet = nullptr;  // per tap, not part of Profit
    IMultiplierSource* tapForce = nullptr;
    IMultiplierSource* tapForceLegendary = nullptr;
    IMultiplierSource* oxygenCylinders = nullptr;
    ITapMultipliers* boosts = nullptr;
};

}  // namespace deepvein

#pragma once

#include "engine/events/EventView.h"
#include "framework/values/BigValue.h"
#include "game/core/MultiplierSource.h"

namespace deepvein {

// The boost factory's two tap multipliers, as the pickaxe reads them.
class ITapMultipliers {
public:
    virtual ~ITapMultipliers() = default;
    // The timer bonus's factor while it is active, else 1.
    virtual BigValue TimerBonusFactor() const = 0;
    // The current tap-for-time step's factor (always applied).
    virtual BigValue TapForTimeFactor() const = 0;
    virtual engine::EventView<> TimerBonusEvent() = 0;
    virtual engine::EventView<> TapForTimeEvent() = 0;
};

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

#pragma once

#include "engine/events/EventView.h"
#include "framework/values/BigValue.h"

namespace deepvein {

// The boost factory's two tap multipliers, as the pickaxe reads them: the interface the two
// features meet on, so neither includes the other.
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

}  // namespace deepvein

#pragma once

#include "engine/events/EventView.h"
#include "framework/values/BigValue.h"

namespace deepvein {

// The boost factory's two tap multipliers and the timer bonus, as the pickaxe, the ore's bar and
// the statistics read them: the interface the features meet on, so none includes the boosts.
class ITapMultipliers {
public:
    virtual ~ITapMultipliers() = default;
    // The timer bonus's factor while it is active, else 1.
    virtual BigValue TimerBonusFactor() const = 0;
    // The current tap-for-time step's factor (always applied).
    virtual BigValue TapForTimeFactor() const = 0;
    virtual engine::EventView<> TimerBonusEvent() = 0;
    virtual engine::EventView<> TapForTimeEvent() = 0;
    // Once per activation of the timer bonus.
    virtual engine::EventView<> StatisticTimerBonusEvent() = 0;
    // Taps still needed for the next shower of falling gold, which the quest's hint tells.
    virtual std::int32_t GetLeftTapBonus() const = 0;
};

}  // namespace deepvein

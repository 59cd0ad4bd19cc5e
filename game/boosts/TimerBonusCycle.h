#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "framework/values/SafeValue.h"
#include "game/boosts/BoostCatalogue.h"

namespace deepvein {

class BoostScreen;

// The timer bonus: a charge of whole seconds fills up to its charge time, then the tap gold is
// multiplied for TimerDuration seconds, and the charge starts again. The seismograph divides the
// charge time.
class TimerBonusCycle {
public:
    explicit TimerBonusCycle(const BoostCatalogue& catalogue) : _catalogue(catalogue) {}

    // The catalogue's charge time, and the saved seconds of charge or of the running bonus.
    void Start(std::int32_t savedSeconds);
    // One second: charge, switch on, count down or switch off.
    void Step(BoostScreen& screen);
    // Shows the bar as a share of `full` seconds.
    void ShowBar(BoostScreen& screen, std::int32_t full) const;
    // The seismograph runs: the charge time is divided by its bonus.
    void DivideChargeTime(std::int32_t bonus);

    std::int32_t Seconds() const { return _seconds; }
    std::int32_t ChargeTime() const { return _chargeTime; }
    bool IsActive() const { return _isActive; }
    std::int32_t Factor() const { return _isActive ? _catalogue.TimerBonusMultiplier : 1; }

    // Switched on or off.
    engine::EventView<> SwitchEvent() { return engine::EventView<>(_switchEvent); }
    // Once per activation.
    engine::EventView<> ActivationEvent() { return engine::EventView<>(_activationEvent); }

private:
    engine::Event<> _switchEvent;
    engine::Event<> _activationEvent;
    const BoostCatalogue& _catalogue;
    SafeInt _seconds = 0;
    std::int32_t _chargeTime = 1;
    bool _isActive = false;
};

}  // namespace deepvein

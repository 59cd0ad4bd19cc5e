#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "game/boosts/BoostCatalogue.h"

namespace deepvein {

// The tap-speed tier: every tap adds a unit of charge, every second drains the current tier's
// consumption, and the tier is the highest one whose Count the charge is above.
class TapSpeedTier {
public:
    explicit TapSpeedTier(const BoostCatalogue& catalogue) : _catalogue(catalogue) {}

    // Back to the lowest tier; the charge stays.
    void Start() { _current = _catalogue.TapForTimes.front(); }
    // Capped by the next step.
    void CountTap() { ++_charge; }
    // One second of drain, and the tier that follows.
    void Step();

    const TapForTimeData& Current() const { return _current; }
    std::int32_t Charge() const { return _charge; }

    // Changed to a tier of another multiplier.
    engine::EventView<> ChangeEvent() { return engine::EventView<>(_changeEvent); }

private:
    engine::Event<> _changeEvent;
    const BoostCatalogue& _catalogue;
    std::int32_t _charge = 0;
    TapForTimeData _current{.Count = 0, .Consumption = 1, .Multiplier = 1};  // none before Start
};

}  // namespace deepvein

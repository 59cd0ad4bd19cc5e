#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"

namespace deepvein {

// The game clock's once-a-second beat, which the per-second models (income, boosts, equipment,
// quests) step on. Every clock of the game beats through one, so the rule for when a beat is due
// is written once: the server's and the device's clocks step it on the fixed tick, a test clock
// beats it by hand.
class Heartbeat {
public:
    // The first beat comes on the first step after `now` (engine time), the next a second later.
    void Start(double now) { _due = now; }
    // At most one beat a step, so a stall is caught up gradually rather than in a burst.
    void Step(double fixedNow) {
        if (_due < fixedNow) {
            _due += 1.0;
            _event.Raise();
        }
    }
    void Beat() { _event.Raise(); }

    engine::EventView<> Event() { return engine::EventView(_event); }

private:
    engine::Event<> _event;
    double _due = 0.0;  // engine time at which the next second is due
};

// The time away from a saved clock reading: none for a document never stamped, never negative.
inline std::int64_t TimeAway(std::int64_t now, std::int64_t saved) {
    if (saved == 0) {
        return 0;
    }
    const std::int64_t away = now - saved;
    return away > 0 ? away : 0;
}

}  // namespace deepvein

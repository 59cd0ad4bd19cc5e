/*
 * A multiplier source with a fixed bonus for tests of code that listens to IMultiplierSource.
 */
#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "game/core/MultiplierSource.h"

namespace deepvein::testing {

// A multiplier source switched by hand.
class FakeSource : public IMultiplierSource {
public:
    explicit FakeSource(std::int32_t bonus) : _bonus(bonus) {}

    bool IsRunning() const override { return _running; }
    std::int32_t Bonus() const override { return _bonus; }
    engine::EventView<> SwitchEvent() override { return engine::EventView<>(_switchEvent); }

    // The state is stored before the event is raised, so a subscriber calling IsRunning sees the
    // new value.
    void Switch(bool running) {
        _running = running;
        _switchEvent.Raise();
    }

private:
    engine::Event<> _switchEvent;
    std::int32_t _bonus;
    bool _running = false;
};

}  // namespace deepvein::testing

#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "game/core/MultiplierSource.h"
#include "game/production/ProductionData.h"

namespace deepvein {

// One production machine: a multiplier every player owns for good. It is switched on once, when
// the game state is built, and contributes its bonus from then on.
class Production : public IMultiplierSource {
public:
    explicit Production(ProductionData data) : _data(std::move(data)) {}
    Production(const Production&) = delete;
    Production& operator=(const Production&) = delete;

    // Switches the machine on, then raises SwitchEvent.
    void Activate();

    const ProductionData& Data() const { return _data; }
    bool IsActive() const { return _isActive; }

    bool IsRunning() const override { return _isActive; }
    std::int32_t Bonus() const override { return _data.Bonus; }
    engine::EventView<> SwitchEvent() override { return engine::EventView<>(_switchEvent); }

private:
    engine::Event<> _switchEvent;
    ProductionData _data;
    bool _isActive = false;
};

}  // namespace deepvein

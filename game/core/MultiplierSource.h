#pragma once

#include <cstdint>

#include "engine/events/EventView.h"

namespace deepvein {

// Something that multiplies income for a while: an equipment piece, a boost, a machine. A model
// that depends on one holds it through this view, so the sources can arrive one by one and a
// missing one simply counts as idle.
class IMultiplierSource {
public:
    virtual ~IMultiplierSource() = default;

    virtual bool IsRunning() const = 0;
    // Whole-number factor while running.
    virtual std::int32_t Bonus() const = 0;
    // Raised when the source starts or stops.
    virtual engine::EventView<> SwitchEvent() = 0;
};

// The factor a source contributes now: its bonus while it runs, 1 while idle or absent.
inline std::int32_t Factor(const IMultiplierSource* source) {
    return source != nullptr && source->IsRunning() ? source->Bonus() : 1;
}

}  // namespace deepvein

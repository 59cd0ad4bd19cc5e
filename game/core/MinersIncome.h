#pragma once

#include "engine/events/EventView.h"
#include "framework/values/BigValue.h"

namespace deepvein {

// The miners' summed income, as the other features read it (tap bonus rewards, gold packs,
// offline earnings, statistics): the miners' factory offers it on the game root, so a reader
// takes game.Get<IMinersIncome>() without including the miners.
class IMinersIncome {
public:
    virtual ~IMinersIncome() = default;

    // Gold a second, with every running multiplier.
    virtual const BigValue& MinedPerSecond() const = 0;
    // Raised with the new income whenever it is recomputed.
    virtual engine::EventView<BigValue> MinedPerSecondEvent() = 0;
};

}  // namespace deepvein

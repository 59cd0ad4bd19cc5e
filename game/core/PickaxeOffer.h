#pragma once

#include "engine/events/EventView.h"
#include "framework/values/BigValue.h"

namespace deepvein {

// The pickaxe as the quest follows it: its levels bought and the gold per tap its targets keep
// pace with.
class IPickaxeProgress {
public:
    virtual ~IPickaxeProgress() = default;
    // Gold per tap with every running multiplier but the helmet.
    virtual const BigValue& Profit() const = 0;
    // After each level bought.
    virtual engine::EventView<> QuestEvent() = 0;
};

// The tools feature's pickaxe as the other features reach it on the game root (the pickaxe's
// factory): the ore pays each tap with it and the quest follows it, neither including the tools.
class IPickaxeOffer {
public:
    virtual ~IPickaxeOffer() = default;
    // The gold of one tap now; `doubled` tells whether a lucky tap doubled it.
    virtual BigValue MinedPerTap(bool& doubled) const = 0;
    virtual IPickaxeProgress& PickaxeProgress() const = 0;
};

}  // namespace deepvein

#pragma once

#include "framework/values/BigValue.h"

namespace deepvein {

// The gold one tap of the ore mines, as the ore asks for it: the tools feature offers it on the
// game root (the pickaxe's factory), so the ore pays a tap without including the tools.
class ITapYield {
public:
    virtual ~ITapYield() = default;
    // The gold of one tap now; `doubled` tells whether a lucky tap doubled it.
    virtual BigValue MinedPerTap(bool& doubled) const = 0;
};

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The four production machines on the game root, always on, and their rows in the tools panel.
Feature ProductionFeature();

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The ore: the developer tool on the game root, and on the main screen the tap area, the ore's
// taps with their pools and the turning shine.
Feature OreFeature();

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The falling gold bonus: its settings and catch sound on the game root, for the boost factory's
// showers, and a driver command that drops one.
Feature TapBonusFeature();

}  // namespace deepvein

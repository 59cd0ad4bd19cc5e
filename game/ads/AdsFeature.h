#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// Advertising as a feature: the driver's probe on the game root and the driver commands that
// show and inspect the ads. The ad root itself is made by the start-up, ahead of the game root.
Feature AdsFeature();

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// Gold and gems: the two components on the game root, their Resources section of the document,
// and the driver's "grant" command. Reward and payment popups come from the popup layer.
Feature ResourcesFeature();

}  // namespace deepvein

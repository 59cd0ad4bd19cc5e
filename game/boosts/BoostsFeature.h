#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The boost factory: timed boosts and their offer, the timer bonus, the tap-speed tiers and the
// showers of falling gold.
Feature BoostsFeature();

}  // namespace deepvein

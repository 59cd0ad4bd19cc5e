#pragma once

#include "game/core/FeatureSet.h"

namespace deepvein {

// Every feature of the game, in the order the start-up initializes them.
FeatureSet GameFeatures();

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// Gems paid once for rating the game and visiting the community page.
Feature BonusesFeature();

}  // namespace deepvein

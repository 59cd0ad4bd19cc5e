#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The gold and gem shops: their catalogue, the shop panel and the two shop popups.
Feature ShopFeature();

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// A run's sign-in lost mid-game: the watcher and its popup.
Feature SessionFeature();

}  // namespace deepvein

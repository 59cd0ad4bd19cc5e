#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The reminders scheduled while the game is in the background.
Feature NotificationsFeature();

}  // namespace deepvein

#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The state of the cloud saves as the player sees it: the time since the last acknowledged save
// (a line of the settings popup) and the "not saved" mark on the main screen while saves keep
// failing.
Feature SaveStatusFeature();

}  // namespace deepvein

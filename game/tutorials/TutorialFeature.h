#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The main screen revealed step by step as the lifetime taps grow.
Feature TutorialFeature();

}  // namespace deepvein

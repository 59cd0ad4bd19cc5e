#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The lifetime statistics, their popup and the leaderboards.
Feature StatisticsFeature();

}  // namespace deepvein

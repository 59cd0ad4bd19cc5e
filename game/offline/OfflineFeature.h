#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The gold mined while away, offered at start and after a long pause.
Feature OfflineFeature();

}  // namespace deepvein

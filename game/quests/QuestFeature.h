#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The quests: the Quest component with its catalogue, the current quest in the document, the
// quest panel, the hint bar, the skip popup and the driver's "quest" commands.
Feature QuestFeature();

}  // namespace deepvein

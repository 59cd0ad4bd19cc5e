#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The tools: the pickaxe (its factory on the game root, its level in the document) and the tools
// panel that lists it.
Feature ToolsFeature();

}  // namespace deepvein

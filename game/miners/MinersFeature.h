#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The miners: their factory on the game root with the catalogue, their levels in the document,
// the miners panel, and the driver's "hire" command.
Feature MinersFeature();

}  // namespace deepvein

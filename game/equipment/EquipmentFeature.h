#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The six timed pieces of equipment: their factory on the game root, their Equipment section of
// the document, the equipment popup, and the driver's "equipment" command.
Feature EquipmentFeature();

}  // namespace deepvein

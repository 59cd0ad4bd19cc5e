#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// Another device saved this account later: the watcher on the game root asks the player, with
// the save-conflict popup, which progress to keep. It saves nothing of its own.
Feature SaveConflictFeature();

}  // namespace deepvein

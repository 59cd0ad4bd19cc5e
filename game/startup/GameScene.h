#pragma once

#include "engine/scene/Scene.h"
#include "game/startup/GameServices.h"

namespace deepvein {

// Builds the game scene for the start-up to run: the loading screen and the loader, with the
// templates it makes the game root (its services and every feature's components), the mine
// background, the popup layer and the main screen from. Online and offline run the same chain.
class GameScene {
public:
    static void Build(engine::Scene& scene, GameServices services);
    // The game root alone (its services and every feature's components), as the loader creates
    // it; for rigs that need the root without the start-up.
    static engine::Template GameRoot(engine::Scene& scene, GameServices services);
};

}  // namespace deepvein

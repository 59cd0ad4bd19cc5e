#pragma once

#include "game/core/GameServices.h"

namespace deepvein::engine {
class Scene;
}

namespace deepvein {

// Builds the whole game scene: the game root with its components, the mine background, the
// main screen and the popup layer above it, wired in the start-up order.
class GameScene {
public:
    static void Build(engine::Scene& scene, GameServices services);
};

}  // namespace deepvein

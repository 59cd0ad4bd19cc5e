/*
 * Makes the first game root the one Instance() returns; while it lives, a later root only destroys
 * its own node.
 */
#include "game/core/Game.h"

#include <string>

#include "engine/scene/Node.h"
#include "framework/log/Log.h"

namespace deepvein {

Game& Game::Initialize() {
    if (_instance) {
        Log::Warning("Initialize duplicate " + GetNode().Name() + ", destroy this");
        GetNode().Destroy();
        return *this;
    }
    _instance = engine::Ref<Game>(*this);
    return *this;
}

}  // namespace deepvein

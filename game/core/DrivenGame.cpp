/*
 * Fetches the registered root afresh on each call and turns null into an exception, so commands
 * need no test.
 */
#include "game/core/DrivenGame.h"

#include <string>

#include "engine/driver/DriverError.h"
#include "game/core/Game.h"

namespace deepvein {

Game& DrivenGame(std::string_view command) {
    Game* game = Game::Instance();
    if (game == nullptr) {
        throw engine::DriverError(std::string(command) + ": the game scene is not running");
    }
    return *game;
}

}  // namespace deepvein

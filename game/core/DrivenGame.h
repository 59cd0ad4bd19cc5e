#pragma once

#include <string_view>

namespace deepvein {

class Game;

// The running game a feature's driver command works on. Throws engine::DriverError
// ("<command>: the game scene is not running") when no game scene is loaded, so every command
// refuses alike before the start-up has built it.
Game& DrivenGame(std::string_view command);

}  // namespace deepvein

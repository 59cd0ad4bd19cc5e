#pragma once

#include <string>

namespace deepvein {

// A display name for a player who has none yet: "Player-" and 8 letters or digits, drawn from
// the game's one shared generator so seeded runs name their players alike.
std::string GeneratePlayerName();

}  // namespace deepvein

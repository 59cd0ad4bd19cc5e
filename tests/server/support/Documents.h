#pragma once

// Player documents for the server tests, built through the game's own encoder.

#include <nlohmann/json.hpp>
#include <string>

#include "protocol/PlayerDocument.h"

namespace deepvein::backend::testing {

// A complete document of a player with the given name, e-mail and statistics.
nlohmann::json MakeDocument(const std::string& name, const std::string& email,
                            const protocol::StatisticSync& statistic = {});

}  // namespace deepvein::backend::testing

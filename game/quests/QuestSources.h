#pragma once

#include <vector>

#include "engine/events/EventView.h"
#include "game/core/MultiplierSource.h"

namespace deepvein {

// The quest's sources that other features bring: each equipment piece's and boost's activation
// event, and the safe, whose bonus multiplies the reward. Absent ones never count.
struct QuestSources {
    std::vector<engine::EventView<>> equipment;  // Equipment::QuestEvent of each piece
    std::vector<engine::EventView<>> boosts;     // Boost::QuestEvent of each boost
    IMultiplierSource* safe = nullptr;
};

}  // namespace deepvein

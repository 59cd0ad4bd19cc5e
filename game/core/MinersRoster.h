#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/events/Subscription.h"
#include "game/core/MinersIncome.h"

namespace deepvein {

// The miners one by one, as the quest reads and rewards them: the miners' factory offers it on
// the game root beside their income, so the quest does not include the miners. Indexes follow
// the catalogue.
class IMinersRoster : public IMinersIncome {
public:
    virtual std::size_t MinerCount() const = 0;
    virtual std::int32_t MinerLevel(std::size_t index) const = 0;
    // Localization key of the miner's name.
    virtual const std::string& MinerName(std::size_t index) const = 0;
    virtual const std::string& MinerIcon(std::size_t index) const = 0;
    // Adds `levels` levels to the miner, with its sound.
    virtual void AddMinerLevels(std::size_t index, std::int32_t levels) = 0;
    // Calls `bought` with the levels of every purchase of the miner, for as long as the
    // subscription lives.
    virtual engine::Subscription FollowMinerLevels(std::size_t index,
                                                   std::function<void(std::int32_t)> bought) = 0;
};

}  // namespace deepvein

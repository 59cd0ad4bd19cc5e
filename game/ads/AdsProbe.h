#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"

namespace deepvein {

// The requester of the videos a driver script asks for: it grants nothing and counts what the
// formats told it, so a script can see a video paid for or refused.
class AdsProbe : public engine::Component, public IReward {
public:
    void Reward(bool isSound) override;
    void Invalid() override;

    std::int32_t Rewards() const { return _rewards; }
    std::int32_t Invalids() const { return _invalids; }
    bool LastSound() const { return _lastSound; }

private:
    std::int32_t _rewards = 0;
    std::int32_t _invalids = 0;
    bool _lastSound = false;
};

}  // namespace deepvein

#pragma once

#include "engine/events/EventView.h"
#include "game/core/EnumAdState.h"

namespace deepvein {

class IReward;

// One video format (interstitial or rewarded) as the game's buttons and offers use it: whether a
// video is ready, and a show that answers the reward that asked for it.
class VideoAd {
public:
    // Shows a video for `reward` when one is loaded; otherwise `reward.Invalid()` at once.
    virtual void ShowAd(IReward& reward) = 0;
    virtual EnumAdState AdState() const = 0;
    // Raised on every state assignment, also when the state stays the same.
    virtual engine::EventView<EnumAdState> UpdateEvent() = 0;

protected:
    VideoAd() = default;
    ~VideoAd() = default;
};

}  // namespace deepvein

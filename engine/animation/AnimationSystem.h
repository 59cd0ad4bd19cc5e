#pragma once

#include "engine/core/LiveList.h"

namespace deepvein::engine {

class AnimationPlayer;

// The running animation players, advanced together once a frame.
class AnimationSystem {
public:
    void Add(AnimationPlayer& player) { players_.Add(&player); }
    void Remove(AnimationPlayer& player) { players_.Remove(&player); }
    void Advance(double seconds);

private:
    LiveList<AnimationPlayer> players_;
};

}  // namespace deepvein::engine

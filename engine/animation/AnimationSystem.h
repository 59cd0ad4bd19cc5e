#pragma once

#include "engine/core/LiveList.h"

namespace deepvein::engine {

class AnimationPlayer;

// The running animation players, advanced together once a frame.
class AnimationSystem {
public:
    void Add(AnimationPlayer& player) { _players.Add(&player); }
    void Remove(AnimationPlayer& player) { _players.Remove(&player); }
    void Advance(double seconds);

private:
    LiveList<AnimationPlayer*> _players;
};

}  // namespace deepvein::engine

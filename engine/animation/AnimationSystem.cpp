/*
 * Passes the frame's seconds to the registered players, which add and remove themselves as they
 * are enabled and disabled.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationPlayer.h"

namespace deepvein::engine {

void AnimationSystem::Advance(double seconds) {
    _players.ForEach([&](AnimationPlayer& player) { player.Advance(seconds); });
}

}  // namespace deepvein::engine

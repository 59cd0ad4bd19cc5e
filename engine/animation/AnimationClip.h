#pragma once

#include <string>
#include <vector>

namespace deepvein::engine {

class Node;

// What an animation track drives on the player's node.
enum class AnimatedProperty {
    Scale,    // uniform scale
    OffsetX,  // animation offset, canvas pixels
    OffsetY,
    Alpha,  // the node's opacity
};

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    float value = 0.0f;
};

// One property over time, linear between keys (held before the first and after the last).
struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;

    float Sample(float time) const;
};

// A named animation: tracks played together for `duration` seconds, once or looping.
struct AnimationClip {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    void Apply(Node& node, float time) const;
};

// The clips the game's widgets use, with their editor values as arguments.
namespace clips {

// Scale down and back, restarted on every press.
AnimationClip PressPulse(std::string name, float duration = 0.15f, float pressedScale = 0.9f);
// Rise by `rise` pixels while fading out; the end is the moment to recycle the node.
AnimationClip RiseAndFade(std::string name, float duration = 1.0f, float rise = 80.0f);
// Looping brightness blink that draws the eye to a control.
AnimationClip HighlightFlash(std::string name, float period = 0.8f, float lowAlpha = 0.4f);

}  // namespace clips

}  // namespace deepvein::engine

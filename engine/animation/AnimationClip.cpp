/*
 * Turns a time into property values and writes them to a node. Apply samples each track and sets
 * the matching transform field or the alpha; properties without a track keep their value. The
 * builders under `clips` express their key times as fractions of the duration, so a clip keeps its
 * shape at any length.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/scene/Node.h"

namespace deepvein::engine {

// Keys must be in ascending time order, since the first key at or after `time` ends the search.
// For keys (0, 1) and (0.06, 0.9), time 0.03 is halfway and gives 0.95. Two keys at the same time
// make a jump.
float AnimationTrack::Sample(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

void AnimationClip::Apply(Node& node, float time) const {
    Transform& transform = node.GetTransform();
    for (const auto& track : tracks) {
        const float value = track.Sample(time);
        switch (track.property) {
            case AnimatedProperty::Scale:
                transform.scale = {value, value};
                break;
            case AnimatedProperty::OffsetX:
                transform.animationOffset.x = value;
                break;
            case AnimatedProperty::OffsetY:
                transform.animationOffset.y = value;
                break;
            case AnimatedProperty::Alpha:
                node.SetAlpha(value);
                break;
        }
    }
}

namespace clips {

// With the default 0.15 seconds the smallest scale comes at 0.06. The last key returns to 1, so
// the node is left at normal size.
AnimationClip PressPulse(std::string name, float duration, float pressedScale) {
    return {std::move(name),
            duration,
            false,
            {{AnimatedProperty::Scale,
              {{0.0f, 1.0f}, {duration * 0.4f, pressedScale}, {duration, 1.0f}}}}};
}

// Opacity holds for the first half, then falls. With the defaults, 0.75 seconds gives an offset of
// -60 and an alpha of 0.5.
AnimationClip RiseAndFade(std::string name, float duration, float rise) {
    return {std::move(name),
            duration,
            false,
            {{AnimatedProperty::OffsetY, {{0.0f, 0.0f}, {duration, -rise}}},
             {AnimatedProperty::Alpha, {{0.0f, 1.0f}, {duration * 0.5f, 1.0f}, {duration, 0.0f}}}}};
}

// The first and last keys are equal, so the loop wraps without a visible jump.
AnimationClip HighlightFlash(std::string name, float period, float lowAlpha) {
    return {std::move(name),
            period,
            true,
            {{AnimatedProperty::Alpha, {{0.0f, 1.0f}, {period * 0.5f, lowAlpha}, {period, 1.0f}}}}};
}

}  // namespace clips

}  // namespace deepvein::engine

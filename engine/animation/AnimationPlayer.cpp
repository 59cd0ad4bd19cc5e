/*
 * Runs one clip at a time on its node. Play selects a clip and shows its first frame, Advance
 * moves the time on and applies the clip, and a non-looping clip ends with its callback and then
 * the finished event. `_current` points into `_clips`, so whatever changes that vector must set
 * the pointer again.
 */
#include "engine/animation/AnimationPlayer.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void AnimationPlayer::AddClip(AnimationClip clip) {
    const std::string name = clip.name;
    // Copied as text before push_back, which may move the clips and leave `_current` pointing at
    // freed memory.
    const std::string playing = _current != nullptr ? _current->name : std::string();
    _clips.push_back(std::move(clip));
    // The vector may have moved: point at the playing clip again.
    if (!playing.empty()) {
        for (const auto& known : _clips) {
            if (known.name == playing) {
                _current = &known;
            }
        }
    }
}

bool AnimationPlayer::HasClip(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip.name == name) {
            return true;
        }
    }
    return false;
}

bool AnimationPlayer::Play(std::string_view name, std::function<void()> onEnd) {
    for (const auto& clip : _clips) {
        if (clip.name == name) {
            _current = &clip;
            _time = 0.0;
            _onEnd = std::move(onEnd);
            // Applied at once, so the node does not keep its old look until the next Advance.
            clip.Apply(GetNode(), 0.0f);
            return true;
        }
    }
    return false;
}

void AnimationPlayer::Stop() {
    _current = nullptr;
    _onEnd = nullptr;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    return _current != nullptr && _current->name == name;
}

std::string_view AnimationPlayer::CurrentClip() const {
    return _current != nullptr ? std::string_view(_current->name) : std::string_view();
}

void AnimationPlayer::Advance(double seconds) {
    if (_current == nullptr) {
        return;
    }
    const AnimationClip& clip = *_current;
    _time += seconds;
    if (clip.loop) {
        // A duration of 0 would make fmod return NaN. With a duration of 0.8, a time of 0.9 wraps
        // to 0.1, so the overshoot is carried into the next round.
        if (clip.duration > 0.0f) {
            _time = std::fmod(_time, static_cast<double>(clip.duration));
        }
        clip.Apply(GetNode(), static_cast<float>(_time));
        return;
    }
    if (_time < clip.duration) {
        clip.Apply(GetNode(), static_cast<float>(_time));
        return;
    }
    // Sampled at exactly the duration, so a long frame still leaves the node in the clip's final
    // state.
    clip.Apply(GetNode(), clip.duration);
    // Cleared before the callback, so a clip started there is not wiped out afterwards. The name
    // is copied because the callback may also add clips and move the vector.
    _current = nullptr;
    const std::string name = clip.name;
    // The callback may play again (a new callback then) or recycle the node.
    if (auto onEnd = std::move(_onEnd)) {
        _onEnd = nullptr;
        onEnd();
    }
    _finishedEvent.Raise(name);
}

void AnimationPlayer::OnEnable() {
    GetEngine().Animations().Add(*this);
}

// The clip and its time are kept, so a player enabled again goes on from where it stood.
void AnimationPlayer::OnDisable() {
    GetEngine().Animations().Remove(*this);
}

}  // namespace deepvein::engine

#include "engine/animation/AnimationPlayer.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void AnimationPlayer::AddClip(AnimationClip clip) {
    const std::string name = clip.name;
    const std::string playing = current_ != nullptr ? current_->name : std::string();
    clips_.push_back(std::move(clip));
    // The vector may have moved: point at the playing clip again.
    if (!playing.empty()) {
        for (const auto& known : clips_) {
            if (known.name == playing) {
                current_ = &known;
            }
        }
    }
}

bool AnimationPlayer::HasClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip.name == name) {
            return true;
        }
    }
    return false;
}

bool AnimationPlayer::Play(std::string_view name, std::function<void()> onEnd) {
    for (const auto& clip : clips_) {
        if (clip.name == name) {
            current_ = &clip;
            time_ = 0.0;
            onEnd_ = std::move(onEnd);
            clip.Apply(GetNode(), 0.0f);
            return true;
        }
    }
    return false;
}

void AnimationPlayer::Stop() {
    current_ = nullptr;
    onEnd_ = nullptr;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    return current_ != nullptr && current_->name == name;
}

std::string_view AnimationPlayer::CurrentClip() const {
    return current_ != nullptr ? std::string_view(current_->name) : std::string_view();
}

void AnimationPlayer::Advance(double seconds) {
    if (current_ == nullptr) {
        return;
    }
    const AnimationClip& clip = *current_;
    time_ += seconds;
    if (clip.loop) {
        if (clip.duration > 0.0f) {
            time_ = std::fmod(time_, static_cast<double>(clip.duration));
        }
        clip.Apply(GetNode(), static_cast<float>(time_));
        return;
    }
    if (time_ < clip.duration) {
        clip.Apply(GetNode(), static_cast<float>(time_));
        return;
    }
    clip.Apply(GetNode(), clip.duration);
    current_ = nullptr;
    const std::string name = clip.name;
    // The callback may play again (a new callback then) or recycle the node.
    if (auto onEnd = std::move(onEnd_)) {
        onEnd_ = nullptr;
        onEnd();
    }
    FinishedEvent.Raise(name);
}

void AnimationPlayer::OnEnable() {
    GetEngine().Animations().Add(*this);
}

void AnimationPlayer::OnDisable() {
    GetEngine().Animations().Remove(*this);
}

}  // namespace deepvein::engine

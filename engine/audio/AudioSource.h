#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {

// A voice: plays one clip at a time through a mixer group. The play position moves with real
// time times the pitch; a non-looping clip stops at its end. Switching the voice off (disabling
// the component or deactivating its node) stops it.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    const std::string& Group() const { return group_; }
    void SetGroup(std::string group) { group_ = std::move(group); }

    // From the beginning; refused (with a warning) while the voice is switched off or has no clip.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Position() const { return position_; }

    // Moves the play position on; called by the engine once a frame.
    void Advance(double realSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool mute_ = false;
    std::string group_;
    bool playing_ = false;
    double position_ = 0.0;
};

}  // namespace deepvein::engine

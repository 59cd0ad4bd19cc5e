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
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    const std::string& Group() const { return _group; }
    void SetGroup(std::string group) { _group = std::move(group); }

    // From the beginning; refused (with a warning) while the voice is switched off or has no clip.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    double Position() const { return _position; }

    // Moves the play position on; called by the engine once a frame.
    void Advance(double realSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    bool _mute = false;
    std::string _group;
    bool _playing = false;
    double _position = 0.0;
};

}  // namespace deepvein::engine

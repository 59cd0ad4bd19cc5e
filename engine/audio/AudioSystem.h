#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/LiveList.h"

namespace deepvein::engine {

// The mixer, the running voices and the device they are heard on.
class AudioSystem {
public:
    AudioMixer& Mixer() { return mixer_; }
    AudioDevice& Device() { return *device_; }
    // The backend's device; it must outlive the engine's scene (null restores silence).
    void SetDevice(AudioDevice* device) { device_ = device != nullptr ? device : &silent_; }

    void Add(AudioSource& source) { sources_.Add(&source); }
    void Remove(AudioSource& source) { sources_.Remove(&source); }
    void Advance(double realSeconds);

private:
    AudioMixer mixer_;
    SilentAudioDevice silent_;
    AudioDevice* device_ = &silent_;
    LiveList<AudioSource> sources_;
};

}  // namespace deepvein::engine

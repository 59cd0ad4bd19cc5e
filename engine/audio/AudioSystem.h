#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/LiveList.h"

namespace deepvein::engine {

// The mixer, the running voices and the device they are heard on.
class AudioSystem {
public:
    AudioMixer& Mixer() { return _mixer; }
    AudioDevice& Device() { return *_device; }
    // The backend's device; it must outlive the engine's scene (null restores silence).
    void SetDevice(AudioDevice* device) { _device = device != nullptr ? device : &_silent; }

    void Add(AudioSource& source) { _sources.Add(&source); }
    void Remove(AudioSource& source) { _sources.Remove(&source); }
    void Advance(double realSeconds);

private:
    AudioMixer _mixer;
    SilentAudioDevice _silent;
    AudioDevice* _device = &_silent;
    LiveList<AudioSource*> _sources;
};

}  // namespace deepvein::engine

#pragma once

namespace deepvein::engine {

class AudioMixer;
class AudioSource;

// Where voices are heard: the window backend's mixer, or the headless recorder. The model (what
// plays, for how long) stays in AudioSource; the device only follows it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A source starts its clip from the beginning (restarting it if it was playing).
    virtual void Started(const AudioSource& source, const AudioMixer& mixer) = 0;
    // A source stopped early (Stop, disabled, destroyed); not called when a clip just ends.
    virtual void Stopped(const AudioSource& source) = 0;
    // Once a frame, for volume, mute or mixer changes.
    virtual void Update(const AudioMixer& /*mixer*/) {}
};

// Hears nothing; the default until a backend installs its device.
class SilentAudioDevice final : public AudioDevice {
public:
    void Started(const AudioSource&, const AudioMixer&) override {}
    void Stopped(const AudioSource&) override {}
};

}  // namespace deepvein::engine

#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace deepvein::engine {

class Time;

// The headless audio device: writes down every voice started, for tests and the driver.
class AudioRecorder final : public AudioDevice {
public:
    struct Played {
        std::string clip;
        std::string source;  // the voice's node path
        std::string group;
        float pitch = 1.0f;
        float volume = 1.0f;   // the voice's own volume, muted voices 0
        float groupDb = 0.0f;  // the mixer group's level when it started
        bool loop = false;
        double time = 0.0;  // game time it started at
    };

    explicit AudioRecorder(const Time& time) : _time(time) {}

    void Started(const AudioSource& source, const AudioMixer& mixer) override;
    void Stopped(const AudioSource& source) override;

    const std::vector<Played>& Plays() const { return _plays; }
    std::size_t StopCount() const { return _stops; }
    void Clear() {
        _plays.clear();
        _stops = 0;
    }

private:
    const Time& _time;
    std::vector<Played> _plays;
    std::size_t _stops = 0;
};

}  // namespace deepvein::engine

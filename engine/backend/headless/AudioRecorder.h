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

    explicit AudioRecorder(const Time& time) : time_(time) {}

    void Started(const AudioSource& source, const AudioMixer& mixer) override;
    void Stopped(const AudioSource& source) override;

    const std::vector<Played>& Plays() const { return plays_; }
    std::size_t StopCount() const { return stops_; }
    void Clear() {
        plays_.clear();
        stops_ = 0;
    }

private:
    const Time& time_;
    std::vector<Played> plays_;
    std::size_t stops_ = 0;
};

}  // namespace deepvein::engine

#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace deepvein::engine {

class Time;

// The headless audio device: writes down the voices started, for tests and the driver. It keeps
// the latest kKeptPlays of them and counts the rest, so a headless run of hundreds of hours of
// play holds as much as one of a few minutes.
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

    static constexpr std::size_t kKeptPlays = 256;

    explicit AudioRecorder(const Time& time) : _time(time) {}

    void Started(const AudioSource& source, const AudioMixer& mixer) override;
    void Stopped(const AudioSource& source) override;

    // The latest voices started, oldest first: all of them until there are kKeptPlays.
    const std::deque<Played>& Plays() const { return _plays; }
    // Every voice started since the last Clear, including those no longer kept.
    std::size_t StartCount() const { return _starts; }
    std::size_t StopCount() const { return _stops; }
    void Clear() {
        _plays.clear();
        _starts = 0;
        _stops = 0;
    }

private:
    const Time& _time;
    std::deque<Played> _plays;
    std::size_t _starts = 0;
    std::size_t _stops = 0;
};

}  // namespace deepvein::engine

#pragma once

// The server's time between two of its answers: the last time it told, moved on by the real
// seconds since, less the seconds the game spent in the background (the next answer reports those
// as the time away). Real seconds, not the engine's: the engine's clock stands still between a
// driven run's commands and loses time on stalled frames, the server's clock does neither, and
// this is the clock a save is stamped with.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace deepvein {

class ServerClock {
public:
    // Seconds on a steady clock; only differences count.
    using RealSeconds = std::function<double()>;
    static double SteadySeconds();

    explicit ServerClock(RealSeconds now = &ServerClock::SteadySeconds) : _now(std::move(now)) {}

    // The server said it is `serverTime` now.
    void Set(std::int64_t serverTime);
    // Whole seconds of server time now.
    std::int64_t Now() const;

    // The game went to the background and came back: that time is not counted.
    void Pause();
    void Resume();

private:
    double Counted() const;

    RealSeconds _now;
    std::int64_t _serverTime = 0;
    double _setAt = _now();
    double _pausedFor = 0.0;          // background seconds since `_setAt`
    std::optional<double> _pausedAt;  // while in the background
};

}  // namespace deepvein

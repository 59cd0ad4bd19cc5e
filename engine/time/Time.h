#pragma once

#include <cstdint>

#include "engine/time/TimeSettings.h"

namespace deepvein::engine {

// The engine's clocks: game time (scaled by the time scale), real time since start, the current
// frame, and the fixed-step accumulator that decides how many FixedUpdates a frame runs.
class Time {
public:
    explicit Time(TimeSettings settings = {});

    double Now() const { return _now; }                  // game time at this frame
    double UnscaledNow() const { return _unscaledNow; }  // real time, paused time excluded
    double Delta() const { return _delta; }              // game seconds of this frame
    double UnscaledDelta() const { return _unscaledDelta; }
    double FixedStep() const { return _settings.fixedStep; }
    double FixedNow() const { return _fixedNow; }  // game time of the current fixed step
    std::uint64_t FrameCount() const { return _frameCount; }
    std::uint64_t FixedStepCount() const { return _fixedStepCount; }
    std::uint64_t DroppedSteps() const { return _droppedSteps; }

    float Scale() const { return _scale; }
    // Negative scales are taken as 0 (stopped).
    void SetScale(float scale);

    // Starts a frame of `realSeconds` and answers how many fixed steps are due in it.
    int BeginFrame(double realSeconds);
    // Moves the fixed clock on by one step (called before each step's FixedUpdate).
    void BeginFixedStep();

private:
    TimeSettings _settings;
    float _scale = 1.0f;
    double _now = 0.0;
    double _unscaledNow = 0.0;
    double _delta = 0.0;
    double _unscaledDelta = 0.0;
    double _fixedNow = 0.0;
    double _accumulator = 0.0;
    std::uint64_t _frameCount = 0;
    std::uint64_t _fixedStepCount = 0;
    std::uint64_t _droppedSteps = 0;
};

}  // namespace deepvein::engine

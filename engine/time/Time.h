#pragma once

#include <cstdint>

#include "engine/time/TimeSettings.h"

namespace deepvein::engine {

// The engine's clocks: game time (scaled by the time scale), real time since start, the current
// frame, and the fixed-step accumulator that decides how many FixedUpdates a frame runs.
class Time {
public:
    explicit Time(TimeSettings settings = {});

    double Now() const { return now_; }                  // game time at this frame
    double UnscaledNow() const { return unscaledNow_; }  // real time, paused time excluded
    double Delta() const { return delta_; }              // game seconds of this frame
    double UnscaledDelta() const { return unscaledDelta_; }
    double FixedStep() const { return settings_.fixedStep; }
    double FixedNow() const { return fixedNow_; }  // game time of the current fixed step
    std::uint64_t FrameCount() const { return frameCount_; }
    std::uint64_t FixedStepCount() const { return fixedStepCount_; }
    std::uint64_t DroppedSteps() const { return droppedSteps_; }

    float Scale() const { return scale_; }
    // Negative scales are taken as 0 (stopped).
    void SetScale(float scale);

    // Starts a frame of `realSeconds` and answers how many fixed steps are due in it.
    int BeginFrame(double realSeconds);
    // Moves the fixed clock on by one step (called before each step's FixedUpdate).
    void BeginFixedStep();

private:
    TimeSettings settings_;
    float scale_ = 1.0f;
    double now_ = 0.0;
    double unscaledNow_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double fixedNow_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedStepCount_ = 0;
    std::uint64_t droppedSteps_ = 0;
};

}  // namespace deepvein::engine

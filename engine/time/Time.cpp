#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace deepvein::engine {
namespace {

// Frame times summed in binary floating point land a hair below whole steps (50 x 0.02 < 1.0);
// a step that is due within this much counts as due.
constexpr double kStepTolerance = 1e-9;

}  // namespace

Time::Time(TimeSettings settings) : settings_(settings) {
    assert(settings_.fixedStep > 0.0);
    assert(settings_.maxStepsPerFrame > 0);
}

void Time::SetScale(float scale) {
    scale_ = std::max(scale, 0.0f);
}

int Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++frameCount_;
    unscaledDelta_ = realSeconds;
    unscaledNow_ += realSeconds;
    delta_ = realSeconds * scale_;
    now_ += delta_;

    accumulator_ += delta_;
    const double due = std::floor((accumulator_ + kStepTolerance) / settings_.fixedStep);
    accumulator_ = std::max(accumulator_ - due * settings_.fixedStep, 0.0);
    const auto dueSteps = static_cast<std::uint64_t>(due);
    const auto cap = static_cast<std::uint64_t>(settings_.maxStepsPerFrame);
    if (dueSteps > cap) {
        droppedSteps_ += dueSteps - cap;
        return settings_.maxStepsPerFrame;
    }
    return static_cast<int>(dueSteps);
}

void Time::BeginFixedStep() {
    ++fixedStepCount_;
    fixedNow_ += settings_.fixedStep;
}

}  // namespace deepvein::engine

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

Time::Time(TimeSettings settings) : _settings(settings) {
    assert(_settings.fixedStep > 0.0);
    assert(_settings.maxStepsPerFrame > 0);
}

void Time::SetScale(float scale) {
    _scale = std::max(scale, 0.0f);
}

int Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++_frameCount;
    _unscaledDelta = realSeconds;
    _unscaledNow += realSeconds;
    _delta = realSeconds * _scale;
    _now += _delta;

    _accumulator += _delta;
    const double due = std::floor((_accumulator + kStepTolerance) / _settings.fixedStep);
    _accumulator = std::max(_accumulator - due * _settings.fixedStep, 0.0);
    const auto dueSteps = static_cast<std::uint64_t>(due);
    const auto cap = static_cast<std::uint64_t>(_settings.maxStepsPerFrame);
    if (dueSteps > cap) {
        _droppedSteps += dueSteps - cap;
        return _settings.maxStepsPerFrame;
    }
    return static_cast<int>(dueSteps);
}

void Time::BeginFixedStep() {
    ++_fixedStepCount;
    _fixedNow += _settings.fixedStep;
}

}  // namespace deepvein::engine

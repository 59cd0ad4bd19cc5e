#pragma once

#include "engine/time/TimeSettings.h"

namespace deepvein::engine {

// Everything an Engine is configured with at construction.
struct EngineSettings {
    TimeSettings time;
    float gravity = 980.0f;  // canvas pixels per second squared, downwards
};

}  // namespace deepvein::engine

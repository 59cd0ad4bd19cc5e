#pragma once

namespace deepvein::engine {

// Clock settings; the game passes its own tick length.
struct TimeSettings {
    double fixedStep = 0.02;   // seconds of game time per FixedUpdate
    int maxStepsPerFrame = 8;  // more are dropped, so a slow frame cannot snowball
};

}  // namespace deepvein::engine

#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/app/Engine.h"

namespace deepvein::engine::testing {

// Frames of 1/60 s for tests whose engines talk to a real backend: each frame leaves the
// network a millisecond of real time, so answers arrive as they would in play.
inline constexpr double kPumpFrameSeconds = 1.0 / 60.0;

// Runs frames until `done`, or false once `maxRealSeconds` of real time have gone.
inline bool PumpUntil(Engine& engine, const std::function<bool()>& done, double maxRealSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(maxRealSeconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        engine.Frame(kPumpFrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs `virtualSeconds` of frames, the last one shorter when they do not divide evenly.
inline void Pump(Engine& engine, double virtualSeconds) {
    for (double left = virtualSeconds; left > 1e-9; left -= kPumpFrameSeconds) {
        engine.Frame(left < kPumpFrameSeconds ? left : kPumpFrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace deepvein::engine::testing

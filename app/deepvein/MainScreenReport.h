#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

#include "engine/events/Subscription.h"
#include "log/LogOutput.h"

namespace deepvein::engine {
class Engine;
class SdlBackend;
}  // namespace deepvein::engine

namespace deepvein {

// How the window run shows the game, in two log lines that launch and frame benchmarks read (and
// players may, in the log): once, how long the program took from its start to the first frame
// put on screen after the start-up said "Application started"; and, at the end of the run, how
// many frames the main screen ran, how evenly they came, how many it put on screen (a frame that
// looks like the last is not shown again) and what the main thread spent on each frame run.
// Lines still go to standard error while it watches them.
class MainScreenReport {
public:
    using Clock = std::chrono::steady_clock;

    MainScreenReport(engine::Engine& engine, engine::SdlBackend& backend,
                     Clock::time_point launched);
    ~MainScreenReport();
    MainScreenReport(const MainScreenReport&) = delete;
    MainScreenReport& operator=(const MainScreenReport&) = delete;

private:
    void Presented();
    void FrameRun();
    // The interval below which a share of the frames came (a bin's upper edge).
    double IntervalBelow(double share) const;

    // Frame intervals counted in quarter milliseconds, the last bin for anything longer: a run
    // of any length keeps the same few bytes.
    static constexpr double kBinMs = 0.25;
    static constexpr std::size_t kBins = 400;

    engine::Engine& _engine;
    Clock::time_point _launched;
    std::uint64_t _framesRunAtShow = 0;
    std::atomic<bool> _started = false;  // set from whichever thread logs the line
    bool _shown = false;
    Clock::time_point _shownAt;
    Clock::time_point _lastFrame;
    double _mainThreadSecondsAtShow = 0.0;
    std::array<std::uint64_t, kBins> _intervals{};
    std::uint64_t _frames = 0;  // the intervals counted
    std::uint64_t _shownFrames = 0;
    double _longestMs = 0.0;
    logging::LogOutput::Redirect _watch;
    engine::Subscription _presents;
    engine::Subscription _frameRuns;
};

}  // namespace deepvein

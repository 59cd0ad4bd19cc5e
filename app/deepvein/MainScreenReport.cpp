/*
 * Measures how a run shows the game, from launch to the first frame after start-up and then frame
 * by frame until destruction. A watch on the log sets a flag when the start-up line passes; the
 * next present takes the starting readings and switches counting on. From then on the engine's
 * services event feeds a histogram of intervals, while presents are counted separately. The
 * destructor turns the totals into one summary line, or stays silent if the main screen never
 * appeared.
 */
#include "app/deepvein/MainScreenReport.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "framework/log/Log.h"

namespace deepvein {
namespace {

// CPU time of the calling thread, not wall time. The two readings are subtracted, so both must be
// taken on the same thread.
double MainThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Millis(MainScreenReport::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

MainScreenReport::MainScreenReport(engine::Engine& engine, engine::SdlBackend& backend,
                                   Clock::time_point launched)
    : _engine(engine),
      _launched(launched),
      _watch([this](std::string_view line) {
          logging::LogOutput::WriteToStandardError(line);
          if (line.find("Application started") != std::string_view::npos) {
              // Relaxed order is enough: the flag publishes no other data.
              _started.store(true, std::memory_order_relaxed);
          }
      }),
      _presents(backend.PresentEvent().Subscribe([this] { Presented(); })),
      _frameRuns(engine.ServicesEvent().Subscribe([this] { FrameRun(); })) {}

MainScreenReport::~MainScreenReport() {
    if (!_shown) {
        return;
    }
    const double seconds = Millis(Clock::now() - _shownAt) / 1000.0;
    const double run = static_cast<double>(_engine.GetTime().FrameCount() - _framesRunAtShow);
    const double cpuMs = (MainThreadSeconds() - _mainThreadSecondsAtShow) * 1000.0;
    // Zero when no time has passed, so the rates print as 0 instead of dividing by zero.
    const double perSecond = seconds > 0.0 ? 1.0 / seconds : 0.0;
    char line[320];
    std::snprintf(line, sizeof line,
                  "Main screen: %.0f frames run in %.1f s (%.1f a second), interval median %.2f "
                  "ms, p99 %.2f ms, longest %.1f ms; %llu shown (%.1f a second); main thread "
                  "%.2f ms a frame run",
                  run, seconds, run * perSecond, IntervalBelow(0.5), IntervalBelow(0.99),
                  _longestMs, static_cast<unsigned long long>(_shownFrames),
                  static_cast<double>(_shownFrames) * perSecond, run > 0.0 ? cpuMs / run : 0.0);
    Log::Info(line);
}

double MainScreenReport::IntervalBelow(double share) const {
    const auto wanted = static_cast<std::uint64_t>(share * static_cast<double>(_frames));
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin < kBins; ++bin) {
        seen += _intervals[bin];
        if (seen > wanted) {
            return bin + 1 < kBins ? static_cast<double>(bin + 1) * kBinMs : _longestMs;
        }
    }
    return _longestMs;
}

void MainScreenReport::FrameRun() {
    if (!_shown || _engine.IsPaused()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    const double interval = Millis(now - _lastFrame);
    // 16.7 ms falls in bin 66; everything from 99.75 ms up lands in bin 399.
    _intervals[std::min(kBins - 1, static_cast<std::size_t>(interval / kBinMs))] += 1;
    _longestMs = std::max(_longestMs, interval);
    _frames += 1;
    _lastFrame = now;
}

void MainScreenReport::Presented() {
    // The present that starts the measurement is not itself counted here.
    if (_shown) {
        _shownFrames += 1;
        return;
    }
    if (!_started.load(std::memory_order_relaxed)) {
        return;
    }
    const Clock::time_point now = Clock::now();
    _shown = true;
    // The first interval is measured from this moment, so `_lastFrame` needs a value before
    // counting begins.
    _shownAt = _lastFrame = now;
    _mainThreadSecondsAtShow = MainThreadSeconds();
    _framesRunAtShow = _engine.GetTime().FrameCount();
    Log::Info("Main screen shown " + std::to_string(static_cast<long>(Millis(now - _launched))) +
              " ms after launch");
}
}  // namespace deepvein

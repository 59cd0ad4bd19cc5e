#include "app/deepvein/MainScreenReport.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/backend/sdl/SdlBackend.h"
#include "framework/log/Log.h"

namespace deepvein {
namespace {

double MainThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Millis(MainScreenReport::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

MainScreenReport::MainScreenReport(engine::SdlBackend& backend, Clock::time_point launched)
    : _launched(launched),
      _watch([this](std::string_view line) {
          logging::LogOutput::WriteToStandardError(line);
          if (line.find("Application started") != std::string_view::npos) {
              _started.store(true, std::memory_order_relaxed);
          }
      }),
      _presents(backend.PresentEvent().Subscribe([this] { Presented(); })) {}

MainScreenReport::~MainScreenReport() {
    if (_frames == 0) {
        return;
    }
    const double seconds = Millis(_lastPresent - _shownAt) / 1000.0;
    const double frames = static_cast<double>(_frames);
    const double cpuMs = (MainThreadSeconds() - _mainThreadSecondsAtShow) * 1000.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "Main screen: %llu frames in %.1f s (%.1f a second), interval median %.2f ms, "
                  "p99 %.2f ms, longest %.1f ms; main thread %.2f ms a frame",
                  static_cast<unsigned long long>(_frames), seconds,
                  seconds > 0.0 ? frames / seconds : 0.0, IntervalBelow(0.5), IntervalBelow(0.99),
                  _longestMs, cpuMs / frames);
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

void MainScreenReport::Presented() {
    const Clock::time_point now = Clock::now();
    if (_shown) {
        const double interval = Millis(now - _lastPresent);
        _intervals[std::min(kBins - 1, static_cast<std::size_t>(interval / kBinMs))] += 1;
        _longestMs = std::max(_longestMs, interval);
        _frames += 1;
        _lastPresent = now;
        return;
    }
    if (!_started.load(std::memory_order_relaxed)) {
        return;
    }
    _shown = true;
    _shownAt = _lastPresent = now;
    _mainThreadSecondsAtShow = MainThreadSeconds();
    Log::Info("Main screen shown " + std::to_string(static_cast<long>(Millis(now - _launched))) +
              " ms after launch");
}

}  // namespace deepvein

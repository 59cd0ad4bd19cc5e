/*
 * Collects log lines by redirecting the process-wide output to Keep. Keep stores a line under the
 * mutex, then echoes it and calls the hook once the mutex is free; the readers take the same
 * mutex.
 */
#include "log/LogCapture.h"

#include <algorithm>
#include <utility>

namespace deepvein::logging {

// The redirect starts after the other members exist, since another thread may call Keep before
// this constructor returns.
LogCapture::LogCapture(Echo echo)
    : _echo(echo), _redirect([this](std::string_view line) { Keep(line); }) {}

std::vector<std::string> LogCapture::Lines() const {
    const std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::Take() {
    const std::lock_guard lock(_mutex);
    // Reading and emptying share one lock, so no line slips in between and gets lost.
    return std::exchange(_lines, {});
}

bool LogCapture::Contains(std::string_view part) const {
    const std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

std::size_t LogCapture::Count(std::string_view line) const {
    const std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count(_lines.begin(), _lines.end(), line));
}

void LogCapture::OnLine(Hook hook) {
    const std::lock_guard lock(_mutex);
    _hook = std::move(hook);
}

void LogCapture::Keep(std::string_view line) {
    Hook hook;
    {
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(line);
        // Calling a copy lets OnLine replace the hook while the old one is still running.
        hook = _hook;
    }
    if (_echo == Echo::StandardError) {
        LogOutput::WriteToStandardError(line);
    }
    // Outside our own lock, so the hook may read this capture.
    if (hook) {
        hook(line);
    }
}

}  // namespace deepvein::logging

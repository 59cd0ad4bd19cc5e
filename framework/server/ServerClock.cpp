/*
 * Works the time out on demand from stored clock readings: Set restarts the count, and Pause and
 * Resume bracket spans left out of it.
 */
#include "framework/server/ServerClock.h"

#include <chrono>
#include <cmath>

namespace deepvein {

double ServerClock::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ServerClock::Set(std::int64_t serverTime) {
    _serverTime = serverTime;
    _setAt = _now();
    _pausedFor = 0.0;
    // Paused at 10, set at 15, resumed at 18: only 3 seconds are deducted, as the answer already
    // covers the first 5.
    if (_pausedAt) {
        _pausedAt = _setAt;
    }
}

std::int64_t ServerClock::Now() const {
    return _serverTime + static_cast<std::int64_t>(std::floor(Counted()));
}

double ServerClock::Counted() const {
    const double end = _pausedAt ? *_pausedAt : _now();
    const double counted = end - _setAt - _pausedFor;
    return counted > 0.0 ? counted : 0.0;
}

void ServerClock::Pause() {
    // A repeated Pause keeps the earlier start.
    if (!_pausedAt) {
        _pausedAt = _now();
    }
}

void ServerClock::Resume() {
    if (_pausedAt) {
        _pausedFor += _now() - *_pausedAt;
        _pausedAt.reset();
    }
}

}  // namespace deepvein

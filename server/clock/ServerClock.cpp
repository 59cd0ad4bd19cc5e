/*
 * Adds a stored offset to a local microsecond clock; Calibrate replaces that offset while other
 * threads may be reading.
 */
#include "server/clock/ServerClock.h"

#include <chrono>

namespace deepvein::backend {

ServerClock::ServerClock(MicrosSource local) : _local(std::move(local)) {}

std::int64_t ServerClock::SystemMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t ServerClock::NowMicros() const {
    return _local() + _offset.load(std::memory_order_relaxed);
}

std::int64_t ServerClock::NowSeconds() const {
    const std::int64_t micros = NowMicros();
    // Division truncates toward zero, so a negative remainder takes off one more: -1 microsecond
    // is second -1.
    return micros / 1'000'000 - (micros % 1'000'000 < 0 ? 1 : 0);
}

void ServerClock::Calibrate(const MicrosSource& reference) {
    const std::int64_t before = _local();
    const std::int64_t theirs = reference();
    const std::int64_t after = _local();
    // With before 100, after 300 and theirs 1200, the midpoint is 200 and the offset 1000.
    _offset.store(theirs - (before + (after - before) / 2), std::memory_order_relaxed);
}

}  // namespace deepvein::backend

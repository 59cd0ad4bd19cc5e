#pragma once

// The time the server tells (tokens, the web API's server time, refresh windows): this machine's
// clock moved by its measured offset from the store's clock, so every server on one database
// tells the same time to well within a second without asking the database on each request.
// The embedded store's clock is this machine's, so there the offset stays zero.

#include <atomic>
#include <cstdint>
#include <functional>

namespace deepvein::backend {

class ServerClock {
public:
    using MicrosSource = std::function<std::int64_t()>;

    // `local` reads this machine's clock in Unix microseconds (tests pass their own).
    explicit ServerClock(MicrosSource local = SystemMicros);

    std::int64_t NowMicros() const;
    std::int64_t NowSeconds() const;

    // Measures the offset to `reference` (the store's clock), halving the round trip's time.
    // Runs off the request path; a throwing reference leaves the old offset.
    void Calibrate(const MicrosSource& reference);
    std::int64_t OffsetMicros() const { return _offset.load(std::memory_order_relaxed); }

    static std::int64_t SystemMicros();

private:
    MicrosSource _local;
    std::atomic<std::int64_t> _offset{0};
};

}  // namespace deepvein::backend

#pragma once

// The throttle of one process, in memory; a restart forgets it. Past a hundred thousand keys per
// rule, idle ones are dropped so a flood of names cannot grow memory.

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "server/identity/Throttle.h"

namespace deepvein::backend {

class MemoryThrottle : public Throttle {
public:
    using Clock = std::chrono::steady_clock;

    explicit MemoryThrottle(std::function<Clock::time_point()> now = Clock::now);

    std::chrono::milliseconds RetryAfter(const ThrottleRule& rule, const std::string& key) override;
    bool Record(const ThrottleRule& rule, const std::string& key) override;
    void Clear(const ThrottleRule& rule, const std::string& key) override;

private:
    struct Counter {
        std::deque<Clock::time_point> Events;
        Clock::time_point LockedUntil{};
    };
    using Table = std::unordered_map<std::string, Counter>;

    Table& TableOf(const ThrottleRule& rule);
    static void Prune(Table& table, const ThrottleRule& rule, Clock::time_point now);

    static constexpr std::size_t kPruneAbove = 100'000;

    std::function<Clock::time_point()> _now;
    std::mutex _mutex;
    std::unordered_map<std::string, Table> _tables;  // by rule name
};

}  // namespace deepvein::backend

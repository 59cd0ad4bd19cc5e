#pragma once

// Counts events (failed sign-ins, new accounts) per key under a rule and locks the key once the
// rule's number of them falls within its window. One process keeps it in memory
// (MemoryThrottle); servers sharing a store keep it in Redis (RedisThrottle), so a limit holds
// however the requests are spread over them.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace deepvein::backend {

struct ThrottleRule {
    std::string_view Name;  // keeps the rules' keys apart
    std::size_t MaxEvents = 0;
    std::chrono::milliseconds Window{};
    std::chrono::milliseconds Lockout{};
};

class Throttle {
public:
    virtual ~Throttle() = default;

    // How long the key stays locked; zero when it is not.
    virtual std::chrono::milliseconds RetryAfter(const ThrottleRule& rule,
                                                 const std::string& key) = 0;
    // Counts one event; the one that reaches MaxEvents within Window locks the key for Lockout
    // and starts the count again. False, counting nothing, while the key is locked: check and
    // count are one step, so concurrent callers cannot slip past the limit together.
    virtual bool Record(const ThrottleRule& rule, const std::string& key) = 0;
    // Forgets the key's events (not a running lock).
    virtual void Clear(const ThrottleRule& rule, const std::string& key) = 0;
};

}  // namespace deepvein::backend

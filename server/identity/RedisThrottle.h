#pragma once

// The throttle shared by every server on one Redis: per rule and key a sorted set of event
// times and a lock key that expires by itself, both timed by Redis's own clock so servers with
// skewed clocks still count one window. Keys are stored by their digest (no e-mail addresses
// or client addresses in Redis).

#include "server/backend/redis/RedisClient.h"
#include "server/identity/Throttle.h"

namespace deepvein::backend {

class RedisThrottle : public Throttle {
public:
    explicit RedisThrottle(RedisClient& redis) : _redis(redis) {}

    std::chrono::milliseconds RetryAfter(const ThrottleRule& rule, const std::string& key) override;
    bool Record(const ThrottleRule& rule, const std::string& key) override;
    void Clear(const ThrottleRule& rule, const std::string& key) override;

private:
    std::string EventsKey(const ThrottleRule& rule, const std::string& key) const;

    RedisClient& _redis;
};

}  // namespace deepvein::backend

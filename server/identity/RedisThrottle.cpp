#include "server/identity/RedisThrottle.h"

#include <algorithm>

#include "server/identity/Sodium.h"

namespace deepvein::backend {
namespace {

// KEYS: events, lock. ARGV: window ms, max events, lockout ms, a unique event name.
const RedisScript& RecordScript() {
    static const RedisScript script(R"lua(
local time = redis.call('TIME')
local now = tonumber(time[1]) * 1000 + math.floor(tonumber(time[2]) / 1000)
local window, most, lockout = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
if redis.call('EXISTS', KEYS[2]) == 1 then return 0 end
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', now - window)
redis.call('ZADD', KEYS[1], now, ARGV[4])
if redis.call('ZCARD', KEYS[1]) >= most then
  redis.call('SET', KEYS[2], '1', 'PX', lockout)
  redis.call('DEL', KEYS[1])
else
  redis.call('PEXPIRE', KEYS[1], window)
end
return 1
)lua");
    return script;
}

}  // namespace

std::string RedisThrottle::EventsKey(const ThrottleRule& rule, const std::string& key) const {
    return _redis.KeyPrefix() + "throttle:" + std::string(rule.Name) + ":" + DigestHex(key);
}

std::chrono::milliseconds RedisThrottle::RetryAfter(const ThrottleRule& rule,
                                                    const std::string& key) {
    // PTTL is -2 once the lock is gone; 0 means it still holds for under a millisecond, and
    // answering 0 then would send the caller back into a lock that refuses it.
    const RedisReply left = _redis.Run({"PTTL", EventsKey(rule, key) + ":lock"});
    return std::chrono::milliseconds(left.Integer >= 0 ? std::max<std::int64_t>(left.Integer, 1)
                                                       : 0);
}

bool RedisThrottle::Record(const ThrottleRule& rule, const std::string& key) {
    const std::string events = EventsKey(rule, key);
    return _redis
               .Eval(RecordScript(), {events, events + ":lock"},
                     {std::to_string(rule.Window.count()), std::to_string(rule.MaxEvents),
                      std::to_string(rule.Lockout.count()), Base64UrlEncode(RandomBytes(12))})
               .Integer == 1;
}

void RedisThrottle::Clear(const ThrottleRule& rule, const std::string& key) {
    _redis.Run({"DEL", EventsKey(rule, key)});
}

}  // namespace deepvein::backend

/*
 * Shares revoked sign-ins between servers through one Redis sorted set while answering checks from
 * local memory. Revoke writes to _local and then to Redis; a poller thread calls Poll at each
 * interval to copy newer entries into _local, which is all that IsRevoked reads. _sinceMs and
 * _failing are used without the mutex, so two threads must not poll at once.
 */
#include "server/identity/RedisRevocations.h"

#include "server/observe/ServerLog.h"

namespace deepvein::backend {
namespace {

// A look overlaps the previous one by this much, for revocations scored just before it.
constexpr std::int64_t kOverlapMs = 2000;

// KEYS: the set. ARGV: family, lifetime ms. Scores are Redis's clock in ms.
const RedisScript& RevokeScript() {
    // Each revocation also trims entries older than the lifetime, so the set needs no separate
    // cleanup. Revoking a family again moves its score forward.
    static const RedisScript script(R"lua(
local time = redis.call('TIME')
local now = tonumber(time[1]) * 1000 + math.floor(tonumber(time[2]) / 1000)
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', now - tonumber(ARGV[2]))
redis.call('ZADD', KEYS[1], now, ARGV[1])
return now
)lua");
    return script;
}

// KEYS: the set. ARGV: from (ms). Answers {now ms, family, score, family, score, ...}.
const RedisScript& SinceScript() {
    // A script runs atomically in Redis, so no revocation can fall between reading the time and
    // reading the range.
    static const RedisScript script(R"lua(
local time = redis.call('TIME')
local now = tonumber(time[1]) * 1000 + math.floor(tonumber(time[2]) / 1000)
local found = redis.call('ZRANGEBYSCORE', KEYS[1], ARGV[1], '+inf', 'WITHSCORES')
table.insert(found, 1, now)
return found
)lua");
    return script;
}

}  // namespace

RedisRevocations::RedisRevocations(RedisClient& redis, std::int64_t lifetime,
                                   std::chrono::milliseconds interval)
    : _redis(redis),
      _key(redis.KeyPrefix() + "revoked-signins"),
      _lifetime(lifetime),
      _interval(interval) {
    // Runs before the thread starts, with _sinceMs at 0, so the whole set is loaded before the
    // first check. An exception here leaves the constructor.
    Poll();
    _poller = std::thread([this] { Loop(); });
}

RedisRevocations::~RedisRevocations() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _poller.join();
}

void RedisRevocations::Revoke(const std::string& family, std::int64_t until) {
    // Local memory comes first, so the revocation holds here even if the Redis call throws.
    _local.Revoke(family, until);
    _redis.Eval(RevokeScript(), {_key}, {family, std::to_string(_lifetime * 1000)});
}

bool RedisRevocations::IsRevoked(const std::string& family, std::int64_t now) const {
    return _local.IsRevoked(family, now);
}

void RedisRevocations::Poll() {
    const RedisReply reply = _redis.Eval(SinceScript(), {_key}, {std::to_string(_sinceMs)});
    if (reply.Items.empty()) {
        return;
    }
    const std::int64_t nowMs = reply.Items[0].Integer;
    for (std::size_t i = 1; i + 1 < reply.Items.size(); i += 2) {
        // A score of 1700000000000 with a lifetime of 900 is kept until 1700000960. Entries read
        // twice through the overlap do no harm, as _local keeps the later time.
        const std::int64_t revokedMs = std::stoll(reply.Items[i + 1].Text);
        // Redis's clock and ours may differ; remembering a little longer costs nothing.
        _local.Revoke(reply.Items[i].Text, revokedMs / 1000 + _lifetime + 60);
    }
    // Moved only after every entry is stored, so a look that throws midway is repeated over the
    // same range.
    _sinceMs = nowMs - kOverlapMs;
}

void RedisRevocations::Loop() {
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, _interval, [this] { return _stopping; })) {
        // Released while polling, so the destructor can set _stopping during a slow Redis call;
        // its join still waits for that call.
        lock.unlock();
        try {
            Poll();
            if (_failing) {
                ServerLog::Info("revoked sign-ins: Redis answers again");
                _failing = false;
            }
        } catch (const std::exception& failure) {
            // Logs only the change to failing, not each failed look, which at the default interval
            // could be four lines a second.
            if (!_failing) {
                ServerLog::Warning(std::string("revoked sign-ins: cannot read Redis: ") +
                                   failure.what());
                _failing = true;
            }
        }
        lock.lock();
    }
}

}  // namespace deepvein::backend

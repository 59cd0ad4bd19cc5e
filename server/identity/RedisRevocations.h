#pragma once

// Revoked sign-ins shared through Redis: a revocation goes into this server's memory at once and
// into a Redis sorted set scored by Redis's clock; every server reads what was added since its
// last look four times a second, so the check on each session token stays a memory lookup and
// another server's revocation holds here within about a quarter of a second. Entries leave Redis
// once no session token of theirs can be alive.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/backend/redis/RedisClient.h"
#include "server/identity/MemoryRevocations.h"

namespace deepvein::backend {

class RedisRevocations : public SignInRevocations {
public:
    // Reads what Redis holds now, then keeps polling until destroyed. `lifetime`: seconds a
    // revocation must be remembered (the longest a session token lives).
    RedisRevocations(RedisClient& redis, std::int64_t lifetime,
                     std::chrono::milliseconds interval = std::chrono::milliseconds(250));
    ~RedisRevocations() override;
    RedisRevocations(const RedisRevocations&) = delete;
    RedisRevocations& operator=(const RedisRevocations&) = delete;

    void Revoke(const std::string& family, std::int64_t until) override;
    bool IsRevoked(const std::string& family, std::int64_t now) const override;

    // One look at Redis (the poller's step; tests call it directly).
    void Poll();

private:
    void Loop();

    RedisClient& _redis;
    std::string _key;
    std::int64_t _lifetime;
    std::chrono::milliseconds _interval;
    MemoryRevocations _local;
    std::int64_t _sinceMs = 0;  // poller thread only
    bool _failing = false;      // poller thread only
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _poller;
};

}  // namespace deepvein::backend

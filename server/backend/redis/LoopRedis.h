#pragma once

// Non-blocking Redis connections on the transport's own loops (hiredis's asynchronous API
// driven by IoLoop), one per loop, so a request can wait for Redis without a hand-off to a
// worker and without blocking the loop. A fast path beside the blocking RedisClient: it connects
// to the primary that client last reached and runs scripts that client has loaded, and when it
// cannot (no connection yet, a broken one, a forgotten script) the caller uses the client.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/backend/redis/RedisClient.h"
#include "server/http/IoLoop.h"

namespace deepvein::backend {

class LoopRedis {
public:
    using Done = std::function<void(std::optional<RedisReply>)>;

    explicit LoopRedis(RedisClient& client);
    // After the loops have stopped (Close did the rest).
    ~LoopRedis();
    LoopRedis(const LoopRedis&) = delete;
    LoopRedis& operator=(const LoopRedis&) = delete;

    // On `loop`'s thread: sends `script` there and calls `done` on that thread with its reply,
    // or with nothing when the call failed (an error reply, a lost connection). False, calling
    // nothing, when this loop cannot send it yet; a connection is started for the next call.
    bool Eval(IoLoop& loop, const RedisScript& script, const std::vector<std::string>& keys,
              const std::vector<std::string>& args, Done done);

    // Drops every connection without calling the calls in flight. Only once the loops no longer
    // run, while what the calls hold (the transport's connections) still exists.
    void Close();

    struct Connection;

private:
    RedisClient& _client;
    std::mutex _mutex;
    std::unordered_map<IoLoop*, std::unique_ptr<Connection>> _connections;
};

}  // namespace deepvein::backend

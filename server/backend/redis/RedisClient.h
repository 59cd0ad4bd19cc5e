#pragma once

// The one door to Redis (hiredis stays behind it). Supports:
//   - one standalone Redis server named by "redis://[:password@]host[:port][?prefix=name]"
//     (no cluster, no TLS, no Sentinel);
//   - blocking commands from any thread over a small pool of connections, a broken one dropped
//     and the next call reconnecting;
//   - pipelines of many commands in one round trip;
//   - Lua scripts by their SHA1, loaded again when the server forgot them;
//   - replies as plain values; any failure throws RedisError, which the routes answer with 503.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

class RedisError : public StorageError {
public:
    using StorageError::StorageError;
};

struct RedisReply {
    enum class Kind { Nil, Integer, Text, Array, Status };
    Kind Type = Kind::Nil;
    std::int64_t Integer = 0;
    std::string Text;  // Text and Status
    std::vector<RedisReply> Items;

    bool IsNil() const { return Type == Kind::Nil; }
};

struct RedisAddress {
    std::string Host = "127.0.0.1";
    int Port = 6379;
    std::string Password;   // empty: no AUTH
    std::string KeyPrefix;  // put before every key of the server, e.g. "deepvein:"
};

// Reads a redis:// URL; throws std::invalid_argument with a message naming what is wrong.
RedisAddress ParseRedisUrl(std::string_view url);

// A Lua script, loaded on first use.
class RedisScript {
public:
    explicit RedisScript(std::string source) : _source(std::move(source)) {}
    const std::string& Source() const { return _source; }

private:
    std::string _source;
};

using RedisCommand = std::vector<std::string>;

class RedisClient {
public:
    explicit RedisClient(RedisAddress address);
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    const std::string& KeyPrefix() const { return _address.KeyPrefix; }

    // An error reply throws too.
    RedisReply Run(const RedisCommand& command);
    // All commands in one round trip; every reply in order. Throws on the first error reply,
    // after reading them all, so the connection stays usable.
    std::vector<RedisReply> Pipeline(const std::vector<RedisCommand>& commands);
    RedisReply Eval(const RedisScript& script, const std::vector<std::string>& keys,
                    const std::vector<std::string>& args);
    // Many calls of one script in one round trip.
    std::vector<RedisReply> EvalPipeline(const RedisScript& script,
                                         const std::vector<std::vector<std::string>>& keys,
                                         const std::vector<std::vector<std::string>>& args);

    struct Pool;

private:
    RedisAddress _address;
    std::unique_ptr<Pool> _pool;
};

}  // namespace deepvein::backend

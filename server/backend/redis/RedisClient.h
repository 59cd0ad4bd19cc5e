#pragma once

// The one door to Redis (hiredis stays behind it). Supports:
//   - one standalone Redis server named by "redis://[:password@]host[:port][?prefix=name]";
//   - a primary watched by Redis Sentinel, named by
//     "redis-sentinel://[:password@]host[:port][,host[:port]...]/master-name[?prefix=name]": the
//     sentinels are asked where the primary is, and asked again whenever a connection breaks or
//     lands on a replica, so a failover is followed without a restart (no cluster, no TLS);
//   - blocking commands from any thread over a small pool of connections; when one breaks every
//     idle one is dropped too (after a failover they all point at the old primary), and a call
//     that failed on a connection kept from before runs once more on a fresh one;
//   - pipelines of many commands in one round trip;
//   - Lua scripts by their SHA1, loaded again when the server forgot them;
//   - replies as plain values; any failure throws RedisError, which the routes answer with 503.

#include <cstdint>
#include <memory>
#include <optional>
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

struct RedisEndpoint {
    std::string Host = "127.0.0.1";
    int Port = 6379;

    friend bool operator==(const RedisEndpoint&, const RedisEndpoint&) = default;
};

struct RedisAddress {
    std::string Host = "127.0.0.1";  // standalone only
    int Port = 6379;                 // standalone only
    // Set: Host and Port are unused and the primary is the one these sentinels know as MasterName.
    std::vector<RedisEndpoint> Sentinels;
    std::string MasterName;
    std::string Password;   // the primary's (and replicas'); empty: no AUTH. Sentinels take none.
    std::string KeyPrefix;  // put before every key of the server, e.g. "deepvein:"
};

// Reads a redis:// or redis-sentinel:// URL; throws std::invalid_argument with a message naming
// what is wrong.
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
    bool ThroughSentinel() const { return !_address.Sentinels.empty(); }
    const std::string& Password() const { return _address.Password; }

    // For connections of their own (LoopRedis): the primary this client last connected to, by
    // numeric address (nothing before the first connection), and the SHA1 of `script` once
    // loaded (empty before).
    std::optional<RedisEndpoint> LastPrimary() const;
    std::string LoadedSha(const RedisScript& script) const;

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

/*
 * Turns a Redis URL into an address and runs commands and scripts over a pool of blocking hiredis
 * connections. A call goes through WithConnection, which takes a Lease on an idle or newly made
 * connection; the call appends its commands, then reads exactly one reply for each, in order. When
 * a connection fails or reaches a server that is not a ready primary, the pool's idle connections
 * are dropped and its generation moves on, and the call is repeated once if its connection had
 * been kept from before. With sentinels, each new connection first asks them for the primary and
 * checks its role. The pool's mutex guards the shared state but is not held while waiting for the
 * network.
 */
#include "server/backend/redis/RedisClient.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "server/backend/redis/RedisReplies.h"

namespace deepvein::backend {
namespace {

// Seconds, then microseconds.
constexpr timeval kConnectTimeout{2, 0};
// Bounds each read and write once connected, so a script that keeps its caller waiting for more
// than five seconds counts as a failed connection.
constexpr timeval kCommandTimeout{5, 0};
// A sentinel that does not answer at once is skipped for the next one.
constexpr timeval kSentinelTimeout{0, 500'000};
// Limits only what is kept, not what is open: a connection given back when 64 are idle is closed.
constexpr std::size_t kMaxIdleConnections = 64;

struct ContextFree {
    void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;

// Frees an array reply together with its nested elements, so only the outermost reply may be owned
// this way.
struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using RawReply = std::unique_ptr<redisReply, ReplyFree>;

}  // namespace

namespace {

// "host[:port]"; the port 6379 (the primary's) or 26379 (a sentinel's) when left out.
RedisEndpoint ParseEndpoint(std::string_view text, int defaultPort) {
    RedisEndpoint endpoint;
    endpoint.Port = defaultPort;
    // The last colon splits host from port: "cache:6380" gives host "cache" and port 6380.
    if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = text.substr(colon + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The number must fill the whole text: "6379x" leaves an "x" unread, an empty port is no
        // number, and 70000 parses but is out of range.
        if (error != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535) {
            throw std::invalid_argument("bad port in the Redis URL");
        }
        endpoint.Port = value;
        text = text.substr(0, colon);
    }
    // Also catches ":6379" and an empty entry in a list of sentinels, such as the one a trailing
    // comma leaves.
    if (text.empty()) {
        throw std::invalid_argument("the Redis URL names no host");
    }
    endpoint.Host = std::string(text);
    return endpoint;
}

}  // namespace

RedisAddress ParseRedisUrl(std::string_view url) {
    constexpr std::string_view kScheme = "redis://";
    constexpr std::string_view kSentinelScheme = "redis-sentinel://";
    const bool sentinel = url.starts_with(kSentinelScheme);
    if (!sentinel && !url.starts_with(kScheme)) {
        throw std::invalid_argument("a Redis URL starts with redis:// or redis-sentinel://");
    }
    RedisAddress address;
    std::string_view rest = url.substr(sentinel ? kSentinelScheme.size() : kScheme.size());
    if (const auto query = rest.find('?'); query != std::string_view::npos) {
        const std::string_view parameters = rest.substr(query + 1);
        rest = rest.substr(0, query);
        constexpr std::string_view kPrefix = "prefix=";
        if (!parameters.starts_with(kPrefix) || parameters.size() == kPrefix.size() ||
            parameters.find_first_of("&= ") != kPrefix.size() - 1) {
            throw std::invalid_argument("the only Redis URL parameter is prefix=<name>");
        }
        address.KeyPrefix = std::string(parameters.substr(kPrefix.size())) + ":";
    }
    // The last "@" ends the credentials and the first colon within them starts the password, so a
    // password may itself contain both characters.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        std::string_view credentials = rest.substr(0, at);
        rest = rest.substr(at + 1);
        if (const auto colon = credentials.find(':'); colon != std::string_view::npos) {
            credentials = credentials.substr(colon + 1);  // a user name before it is not used
        }
        address.Password = std::string(credentials);
    }
    if (sentinel) {
        const auto slash = rest.find('/');
        const std::string_view name =
            slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name.empty() || name.find_first_of("/ ") != std::string_view::npos) {
            throw std::invalid_argument(
                "a redis-sentinel:// URL ends with /<master name>, the name the sentinels watch");
        }
        address.MasterName = std::string(name);
        // The name must be cut off before the list is split, or it would end up in the last
        // sentinel's port.
        rest = rest.substr(0, slash);
        while (true) {
            const auto comma = rest.find(',');
            address.Sentinels.push_back(ParseEndpoint(rest.substr(0, comma), 26379));
            if (comma == std::string_view::npos) {
                break;
            }
            rest = rest.substr(comma + 1);
        }
    } else {
        if (!rest.empty() && rest.back() == '/') {
            rest.remove_suffix(1);
        }
        if (rest.find('/') != std::string_view::npos) {
            throw std::invalid_argument("a Redis URL names no database or path; use ?prefix=");
        }
        const RedisEndpoint endpoint = ParseEndpoint(rest, 6379);
        address.Host = endpoint.Host;
        address.Port = endpoint.Port;
    }
    if (address.KeyPrefix.empty()) {
        address.KeyPrefix = "deepvein:";
    }
    return address;
}

namespace {

// An error reply that means this connection reached a server that is not (or no longer) the
// primary: the pool asks the sentinels again.
bool IsWrongServer(const std::string& error) {
    // Redis starts an error reply with its code, so comparing the beginning is enough and the
    // wording after it may vary.
    return error.starts_with("READONLY") || error.starts_with("MASTERDOWN") ||
           error.starts_with("LOADING");
}

bool IsNoScript(const std::string& error) {
    return error.starts_with("NOSCRIPT");
}

// Thrown inside a call when its connection failed; `reused` says whether the connection was
// kept from an earlier call (and so may have gone stale before this one started).
struct ConnectionLost {
    // Ends up in the RedisError that WithConnection throws when it gives up.
    std::string Reason;
    bool Reused = false;
};

// Returns a connected context or throws RedisError; `timeout` bounds the connecting and then each
// read and write, until the caller sets another.
Context ConnectTo(const RedisEndpoint& endpoint, const timeval& timeout) {
    Context context(redisConnectWithTimeout(endpoint.Host.c_str(), endpoint.Port, timeout));
    if (!context) {
        throw RedisError("redis: out of memory");
    }
    // hiredis reports a failed connect through a context with its error set, which still has to be
    // freed; `context` does that as the exception leaves.
    if (context->err != 0) {
        throw RedisError("redis: cannot connect to " + endpoint.Host + ":" +
                         std::to_string(endpoint.Port) + ": " + context->errstr);
    }
    redisSetTimeout(context.get(), timeout);
    return context;
}

// One blocking round trip. The result is null when the connection failed, while an error from the
// server comes back as a reply of type REDIS_REPLY_ERROR, so callers check for both. Lengths are
// passed along, so the parts need no terminating zero.
RawReply Command(redisContext& context, std::initializer_list<std::string_view> parts) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string_view part : parts) {
        argv.push_back(part.data());
        lengths.push_back(part.size());
    }
    return RawReply(static_cast<redisReply*>(
        redisCommandArgv(&context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
}

}  // namespace

struct RedisClient::Pool {
    // Read without the lock: the RedisClient constructor sets it before the first command and
    // nothing changes it afterwards.
    RedisAddress address;
    std::mutex mutex;
    // Connections made since the last break; one made before it is closed instead of kept.
    std::uint64_t generation = 0;
    // Used as a stack: the connection returned last is taken first.
    std::vector<Context> idle;
    std::size_t sentinel = 0;  // the one asked first: the last that answered
    // Empty until a connection has been made; LoopRedis connects here and drops its own connection
    // when this changes.
    std::optional<RedisEndpoint> lastPrimary;
    // Keyed by the script object's address, so a RedisScript has to stay in place, unchanged,
    // while the client is in use.
    std::unordered_map<const RedisScript*, std::string> shas;  // SHA1 of each loaded script

    std::uint64_t Generation() {
        std::lock_guard lock(mutex);
        return generation;
    }

    // Records the numeric address the socket really reached rather than the configured name, so
    // LoopRedis can connect without a name lookup on its loop. If the peer cannot be read, the
    // earlier value stays.
    void RememberPeer(int fd) {
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        char text[INET6_ADDRSTRLEN] = {};
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
            return;
        }
        int port = 0;
        if (peer.ss_family == AF_INET) {
            const auto& v4 = reinterpret_cast<const sockaddr_in&>(peer);
            inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
            port = ntohs(v4.sin_port);
        } else if (peer.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer);
            inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
            port = ntohs(v6.sin6_port);
        } else {
            return;
        }
        std::lock_guard lock(mutex);
        lastPrimary = RedisEndpoint{text, port};
    }

    // Every idle connection goes: after a failover they all lead to the old primary.
    void Broke(std::uint64_t of) {
        std::lock_guard lock(mutex);
        // Only the first failure of a generation clears the pool. If two calls hold connections of
        // generation 3 and both fail, the first moves it to 4; the second still passes 3 and
        // leaves the connections made since alone.
        if (of == generation) {
            ++generation;
            idle.clear();
        }
    }

    // The primary as one of the sentinels knows it, the last one that answered asked first.
    RedisEndpoint Primary() {
        std::size_t first = 0;
        {
            std::lock_guard lock(mutex);
            first = sentinel;
        }
        std::string reasons;
        for (std::size_t i = 0; i < address.Sentinels.size(); ++i) {
            // Wraps around so that each sentinel is asked once: with three of them and `first` 2,
            // the order is 2, 0, 1.
            const std::size_t which = (first + i) % address.Sentinels.size();
            const RedisEndpoint& at = address.Sentinels[which];
            try {
                Context context = ConnectTo(at, kSentinelTimeout);
                const RawReply reply =
                    Command(*context, {"SENTINEL", "get-master-addr-by-name", address.MasterName});
                // A sentinel that does not know the name answers nil, and a lost connection gives
                // no reply; both fall through to the next sentinel.
                if (reply && reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 &&
                    reply->element[0]->type == REDIS_REPLY_STRING &&
                    reply->element[1]->type == REDIS_REPLY_STRING) {
                    RedisEndpoint primary;
                    primary.Host.assign(reply->element[0]->str, reply->element[0]->len);
                    primary.Port = std::atoi(reply->element[1]->str);
                    std::lock_guard lock(mutex);
                    sentinel = which;
                    return primary;
                }
                reasons += " " + at.Host + ":" + std::to_string(at.Port) + " knows no " +
                           address.MasterName + ";";
            } catch (const RedisError& failure) {
                // An unreachable sentinel only adds to the reasons; the search fails once all have
                // been tried.
                reasons += std::string(" ") + failure.what() + ";";
            }
        }
        throw RedisError("redis: no sentinel names the primary:" + reasons);
    }

    // Makes a connection ready for commands. AUTH must come before ROLE, which a
    // password-protected server would otherwise refuse. Failures here are RedisError, not
    // ConnectionLost, so WithConnection does not retry them.
    Context Connect() {
        const bool sentinels = !address.Sentinels.empty();
        const RedisEndpoint endpoint =
            sentinels ? Primary() : RedisEndpoint{address.Host, address.Port};
        Context context = ConnectTo(endpoint, kConnectTimeout);
        // ConnectTo left the shorter connect timeout on the socket.
        redisSetTimeout(context.get(), kCommandTimeout);
        RememberPeer(context->fd);
        if (!address.Password.empty()) {
            const RawReply reply = Command(*context, {"AUTH", address.Password});
            if (!reply || reply->type == REDIS_REPLY_ERROR) {
                throw RedisError("redis: authentication failed");
            }
        }
        if (sentinels) {
            // A sentinel may still name the old primary for a moment after it came back as a
            // replica; writing there would be refused.
            const RawReply role = Command(*context, {"ROLE"});
            // The first element of a ROLE reply is "master" on a primary and something else on a
            // replica or a sentinel.
            if (!role || role->type != REDIS_REPLY_ARRAY || role->elements == 0 ||
                role->element[0]->type != REDIS_REPLY_STRING ||
                std::string_view(role->element[0]->str, role->element[0]->len) != "master") {
                throw RedisError("redis: " + endpoint.Host + ":" + std::to_string(endpoint.Port) +
                                 " is not the primary yet; try again");
            }
        }
        return context;
    }
};

namespace {

// A pooled connection for one call; dropped instead of returned when it broke.
class Lease {
public:
    // Takes an idle connection under the lock but connects outside it, so a slow connect does not
    // hold up other calls. The generation is read before connecting: if the pool breaks meanwhile,
    // this connection is not kept either.
    explicit Lease(RedisClient::Pool& pool) : _pool(pool) {
        {
            std::lock_guard lock(_pool.mutex);
            _generation = _pool.generation;
            if (!_pool.idle.empty()) {
                _context = std::move(_pool.idle.back());
                _pool.idle.pop_back();
                _reused = true;
            }
        }
        if (!_context) {
            _context = _pool.Connect();
        }
    }
    // Also runs when the call threw for an ordinary error reply; the connection is still good
    // then, because the callers read all their replies before throwing. One that is not put back
    // is closed with `_context`.
    ~Lease() {
        if (_context && _context->err == 0) {
            std::lock_guard lock(_pool.mutex);
            if (_pool.generation == _generation && _pool.idle.size() < kMaxIdleConnections) {
                _pool.idle.push_back(std::move(_context));
            }
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Only adds the command to hiredis's output buffer; sending waits for the first Read, which is
    // what makes a pipeline one round trip.
    void Append(const RedisCommand& command) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        argv.reserve(command.size());
        lengths.reserve(command.size());
        for (const std::string& part : command) {
            argv.push_back(part.data());
            lengths.push_back(part.size());
        }
        if (redisAppendCommandArgv(_context.get(), static_cast<int>(argv.size()), argv.data(),
                                   lengths.data()) != REDIS_OK) {
            Broken(_context->errstr);
        }
    }

    // Must be called once per Append: a reply left unread would be taken by the next call on this
    // connection as its own.
    RedisOutcome Read() {
        void* raw = nullptr;
        if (redisGetReply(_context.get(), &raw) != REDIS_OK || raw == nullptr) {
            Broken(_context->errstr);
        }
        RawReply reply(static_cast<redisReply*>(raw));
        return ConvertReply(*reply);
    }

    // Called with the replies' first error: one from a replica or a primary still loading breaks
    // the connection like a failed read.
    void Check(const std::string& error) {
        // Other errors return normally: the caller then throws RedisError and the connection stays
        // in the pool.
        if (IsWrongServer(error)) {
            Broken(error);
        }
    }

private:
    // Frees the context first, so the destructor has nothing to put back, then retires the rest of
    // its generation.
    [[noreturn]] void Broken(const std::string& reason) {
        _context.reset();
        _pool.Broke(_generation);
        throw ConnectionLost{reason, _reused};
    }

    RedisClient::Pool& _pool;
    Context _context;
    std::uint64_t _generation = 0;
    bool _reused = false;
};

// Runs `call` with a connection; once more on a fresh one when a kept connection had gone stale.
template <class Call>
auto WithConnection(RedisClient::Pool& pool, Call&& call) {
    // `call` may run twice, so it must build its results afresh inside itself, as the lambdas
    // below do. A failure on a new connection is thrown at once; one on a kept connection leads to
    // a second attempt, whose failure is final.
    for (int attempt = 0;; ++attempt) {
        try {
            Lease lease(pool);
            return call(lease);
        } catch (const ConnectionLost& lost) {
            if (!lost.Reused || attempt > 0) {
                throw RedisError("redis: connection failed: " + lost.Reason);
            }
        }
    }
}

}  // namespace

RedisClient::RedisClient(RedisAddress address)
    : _address(std::move(address)), _pool(std::make_unique<Pool>()) {
    // Must precede Run, whose first connection reads the address from the pool.
    _pool->address = _address;
    Run({"PING"});  // fail at start, not on the first request
}

// Defined here because destroying the unique_ptr needs the complete Pool.
RedisClient::~RedisClient() = default;

std::optional<RedisEndpoint> RedisClient::LastPrimary() const {
    std::lock_guard lock(_pool->mutex);
    return _pool->lastPrimary;
}

// Empty until EvalPipeline has loaded the script; LoopRedis::Eval then returns false, and its
// caller's blocking call does the loading.
std::string RedisClient::LoadedSha(const RedisScript& script) const {
    std::lock_guard lock(_pool->mutex);
    const auto it = _pool->shas.find(&script);
    return it == _pool->shas.end() ? std::string() : it->second;
}

RedisReply RedisClient::Run(const RedisCommand& command) {
    return std::move(Pipeline({command}).front());
}

// Replies come back in the order of the commands. An error reply to one command does not stop the
// later ones, which have already been sent, but the whole call then throws.
std::vector<RedisReply> RedisClient::Pipeline(const std::vector<RedisCommand>& commands) {
    return WithConnection(*_pool, [&](Lease& lease) {
        for (const RedisCommand& command : commands) {
            lease.Append(command);
        }
        std::vector<RedisReply> replies;
        replies.reserve(commands.size());
        std::string firstError;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            RedisOutcome outcome = lease.Read();
            // Reading goes on after an error so that no reply stays behind on the connection; only
            // the first error is reported.
            if (!outcome.Error.empty() && firstError.empty()) {
                firstError = outcome.Error;
            }
            replies.push_back(std::move(outcome.Reply));
        }
        if (!firstError.empty()) {
            lease.Check(firstError);
            throw RedisError("redis: " + firstError);
        }
        return replies;
    });
}

RedisReply RedisClient::Eval(const RedisScript& script, const std::vector<std::string>& keys,
                             const std::vector<std::string>& args) {
    return std::move(EvalPipeline(script, {keys}, {args}).front());
}

// `keys[i]` and `args[i]` belong to call i, so `args` needs at least as many entries as `keys`.
std::vector<RedisReply> RedisClient::EvalPipeline(
    const RedisScript& script, const std::vector<std::vector<std::string>>& keys,
    const std::vector<std::vector<std::string>>& args) {
    std::string sha;
    {
        // Released before Run, whose Lease locks the same mutex and would deadlock. Two threads
        // may therefore both load a script, which does no harm: the hash depends only on its
        // source.
        std::lock_guard lock(_pool->mutex);
        if (auto it = _pool->shas.find(&script); it != _pool->shas.end()) {
            sha = it->second;
        }
    }
    if (sha.empty()) {
        sha = Run({"SCRIPT", "LOAD", script.Source()}).Text;
        std::lock_guard lock(_pool->mutex);
        _pool->shas[&script] = sha;
    }
    auto command = [&](std::size_t i) {
        // The key count tells the server where the arguments begin: keys "a" and "b" with argument
        // "5" are sent as EVALSHA, the hash, 2, a, b, 5.
        RedisCommand call = {"EVALSHA", sha, std::to_string(keys[i].size())};
        call.insert(call.end(), keys[i].begin(), keys[i].end());
        call.insert(call.end(), args[i].begin(), args[i].end());
        return call;
    };
    return WithConnection(*_pool, [&](Lease& lease) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            lease.Append(command(i));
        }
        std::vector<RedisOutcome> outcomes;
        outcomes.reserve(keys.size());
        bool forgotten = false;
        // Every reply is read before deciding anything, so the reload below starts on a connection
        // with nothing pending.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            outcomes.push_back(lease.Read());
            forgotten = forgotten || IsNoScript(outcomes.back().Error);
        }
        if (forgotten) {
            // The server restarted, failed over or flushed its scripts: load again and rerun
            // only the calls that did nothing.
            lease.Append({"SCRIPT", "LOAD", script.Source()});
            // The hash in the reply is not needed: the same source gives the same one, so `sha`
            // and the pool's copy stay valid.
            if (RedisOutcome loaded = lease.Read(); !loaded.Error.empty()) {
                lease.Check(loaded.Error);
                throw RedisError("redis: " + loaded.Error);
            }
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (IsNoScript(outcomes[i].Error)) {
                    lease.Append(command(i));
                }
            }
            // Picks the same calls in the same order as the loop above, since an outcome is
            // replaced only as its own reply is read. If calls 1 and 2 of 0 to 2 were forgotten, 1
            // and 2 are appended, then 1 and 2 are read.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (IsNoScript(outcomes[i].Error)) {
                    outcomes[i] = lease.Read();
                }
            }
        }
        std::vector<RedisReply> replies;
        replies.reserve(outcomes.size());
        for (RedisOutcome& outcome : outcomes) {
            // One failed call fails the whole batch: the other replies are discarded, though those
            // scripts have already run.
            if (!outcome.Error.empty()) {
                lease.Check(outcome.Error);
                throw RedisError("redis: " + outcome.Error);
            }
            replies.push_back(std::move(outcome.Reply));
        }
        return replies;
    });
}

}  // namespace deepvein::backend

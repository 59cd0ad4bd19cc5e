/*
 * Talks to Redis through hiredis over a pool of blocking connections shared by the calling
 * threads. A call borrows a connection through a Lease, queues its commands, reads one reply for
 * each in the same order, and converts them to RedisReply values. Error replies are held back as
 * data until every reply has been read, then the first is thrown as RedisError; a broken
 * connection throws at once and is not pooled again. Scripts run by SHA1, which is loaded on first
 * use and loaded again when the server has lost it.
 */
#include "server/backend/redis/RedisClient.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace deepvein::backend {
namespace {

constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{5, 0};
// Limits the connections kept for reuse, not those open at once: a call that finds none idle opens
// another.
constexpr std::size_t kMaxIdleConnections = 64;

struct ContextFree {
    void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;

struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using RawReply = std::unique_ptr<redisReply, ReplyFree>;

// Reply or error text; errors are kept as values so a pipeline can read every reply first.
struct Outcome {
    RedisReply Reply;
    std::string Error;  // set for an error reply
};

// Copies a hiredis reply, so the raw one can be freed afterwards. Arrays recurse, and the first
// error found inside one becomes the error of the whole outcome, while the failed item still takes
// its place in Items so that later positions do not shift.
Outcome Convert(const redisReply& raw) {
    Outcome outcome;
    RedisReply& reply = outcome.Reply;
    switch (raw.type) {
        case REDIS_REPLY_INTEGER:
            reply.Type = RedisReply::Kind::Integer;
            reply.Integer = raw.integer;
            break;
        case REDIS_REPLY_STRING:
            reply.Type = RedisReply::Kind::Text;
            reply.Text.assign(raw.str, raw.len);
            break;
        case REDIS_REPLY_STATUS:
            reply.Type = RedisReply::Kind::Status;
            reply.Text.assign(raw.str, raw.len);
            break;
        case REDIS_REPLY_ERROR:
            outcome.Error.assign(raw.str, raw.len);
            break;
        case REDIS_REPLY_ARRAY:
            reply.Type = RedisReply::Kind::Array;
            reply.Items.reserve(raw.elements);
            for (std::size_t i = 0; i < raw.elements; ++i) {
                Outcome item = Convert(*raw.element[i]);
                if (!item.Error.empty() && outcome.Error.empty()) {
                    outcome.Error = item.Error;
                }
                reply.Items.push_back(std::move(item.Reply));
            }
            break;
        default:
            reply.Type = RedisReply::Kind::Nil;
    }
    return outcome;
}

}  // namespace

RedisAddress ParseRedisUrl(std::string_view url) {
    constexpr std::string_view kScheme = "redis://";
    if (!url.starts_with(kScheme)) {
        throw std::invalid_argument("a Redis URL starts with redis://");
    }
    RedisAddress address;
    std::string_view rest = url.substr(kScheme.size());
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
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    // The last '@' ends the credentials and the first ':' ends the user name, so "u:p@s:w@h" gives
    // the password "p@s:w". This comes before the search for '/', which therefore looks at the
    // host and port alone.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        std::string_view credentials = rest.substr(0, at);
        rest = rest.substr(at + 1);
        if (const auto colon = credentials.find(':'); colon != std::string_view::npos) {
            credentials = credentials.substr(colon + 1);  // a user name before it is not used
        }
        address.Password = std::string(credentials);
    }
    if (rest.find('/') != std::string_view::npos) {
        throw std::invalid_argument("a Redis URL names no database or path; use ?prefix=");
    }
    if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // Checking the end pointer refuses trailing text such as "6380x", which from_chars alone
        // would read as 6380.
        if (error != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535) {
            throw std::invalid_argument("bad port in the Redis URL");
        }
        address.Port = value;
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) {
        throw std::invalid_argument("the Redis URL names no host");
    }
    address.Host = std::string(rest);
    if (address.KeyPrefix.empty()) {
        address.KeyPrefix = "deepvein:";
    }
    return address;
}

// State shared by all calls of one client. The mutex guards idle and shas; address is set before
// the first connection and only read after that, so Connect needs no lock.
struct RedisClient::Pool {
    RedisAddress address;
    std::mutex mutex;
    std::vector<Context> idle;
    // Keyed by the script object's address, not its text, so a script must stay in place for as
    // long as the client may use it.
    std::unordered_map<const RedisScript*, std::string> shas;  // SHA1 of each loaded script

    Context Connect() const {
        Context context(
            redisConnectWithTimeout(address.Host.c_str(), address.Port, kConnectTimeout));
        // hiredis returns null when it cannot allocate the context; other failures come back as a
        // context with err set.
        if (!context) {
            throw RedisError("redis: out of memory");
        }
        if (context->err != 0) {
            throw RedisError("redis: cannot connect to " + address.Host + ":" +
                             std::to_string(address.Port) + ": " + context->errstr);
        }
        // Set before AUTH so that a server which accepts the connection but never answers cannot
        // block that step forever.
        redisSetTimeout(context.get(), kCommandTimeout);
        if (!address.Password.empty()) {
            const char* argv[] = {"AUTH", address.Password.c_str()};
            const std::size_t lengths[] = {4, address.Password.size()};
            RawReply reply(
                static_cast<redisReply*>(redisCommandArgv(context.get(), 2, argv, lengths)));
            if (!reply || reply->type == REDIS_REPLY_ERROR) {
                throw RedisError("redis: authentication failed");
            }
        }
        return context;
    }
};

namespace {

// A pooled connection for one call; dropped instead of returned when it broke.
class Lease {
public:
    // The lock covers just the pop. Connecting may take up to two seconds, and doing it under the
    // lock would stall every other call.
    explicit Lease(RedisClient::Pool& pool) : _pool(pool) {
        {
            std::lock_guard lock(_pool.mutex);
            if (!_pool.idle.empty()) {
                _context = std::move(_pool.idle.back());
                _pool.idle.pop_back();
            }
        }
        if (!_context) {
            _context = _pool.Connect();
        }
    }
    // An error reply leaves err at 0, so such a connection goes back to the pool. That is sound
    // only if all its replies were read, because the next borrower would otherwise receive the
    // leftovers. When the pool is full, the connection is closed as the member is destroyed.
    ~Lease() {
        if (_context && _context->err == 0) {
            std::lock_guard lock(_pool.mutex);
            if (_pool.idle.size() < kMaxIdleConnections) {
                _pool.idle.push_back(std::move(_context));
            }
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Formats the command into hiredis's output buffer; sending starts with the first Read.
    // Explicit lengths let arguments contain spaces or zero bytes.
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
            Broken();
        }
    }

    Outcome Read() {
        void* raw = nullptr;
        if (redisGetReply(_context.get(), &raw) != REDIS_OK || raw == nullptr) {
            Broken();
        }
        RawReply reply(static_cast<redisReply*>(raw));
        return Convert(*reply);
    }

private:
    [[noreturn]] void Broken() {
        // Copied first, because errstr lives inside the context that the next line frees.
        const std::string reason = _context->errstr;
        _context.reset();
        throw RedisError("redis: connection failed: " + reason);
    }

    RedisClient::Pool& _pool;
    Context _context;
};

bool IsNoScript(const std::string& error) {
    return error.starts_with("NOSCRIPT");
}

}  // namespace

RedisClient::RedisClient(RedisAddress address)
    : _address(std::move(address)), _pool(std::make_unique<Pool>()) {
    // Must come before Run, whose Lease connects with the pool's copy of the address.
    _pool->address = _address;
    Run({"PING"});  // fail at start, not on the first request
}

RedisClient::~RedisClient() = default;

RedisReply RedisClient::Run(const RedisCommand& command) {
    return std::move(Pipeline({command}).front());
}

// Reads every reply before throwing, to leave the connection in step. If the second of three
// commands fails, the third has still been carried out, and the caller gets the exception instead
// of any replies.
std::vector<RedisReply> RedisClient::Pipeline(const std::vector<RedisCommand>& commands) {
    Lease lease(*_pool);
    for (const RedisCommand& command : commands) {
        lease.Append(command);
    }
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    std::string firstError;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Outcome outcome = lease.Read();
        if (!outcome.Error.empty() && firstError.empty()) {
            firstError = outcome.Error;
        }
        replies.push_back(std::move(outcome.Reply));
    }
    if (!firstError.empty()) {
        throw RedisError("redis: " + firstError);
    }
    return replies;
}

RedisReply RedisClient::Eval(const RedisScript& script, const std::vector<std::string>& keys,
                             const std::vector<std::string>& args) {
    return std::move(EvalPipeline(script, {keys}, {args}).front());
}

// Runs the script once per index, pairing keys[i] with args[i], so both vectors need the same
// length. Replies come back in index order.
std::vector<RedisReply> RedisClient::EvalPipeline(
    const RedisScript& script, const std::vector<std::vector<std::string>>& keys,
    const std::vector<std::vector<std::string>>& args) {
    std::string sha;
    {
        std::lock_guard lock(_pool->mutex);
        if (auto it = _pool->shas.find(&script); it != _pool->shas.end()) {
            sha = it->second;
        }
    }
    if (sha.empty()) {
        // Run leases a connection and so takes the pool mutex itself, which is why the lock is
        // released before it. Two threads may both load the script; they store the same SHA1.
        sha = Run({"SCRIPT", "LOAD", script.Source()}).Text;
        std::lock_guard lock(_pool->mutex);
        _pool->shas[&script] = sha;
    }
    auto command = [&](std::size_t i) {
        // The key count tells Redis where keys end and arguments begin: keys {a, b} with args {1}
        // become EVALSHA sha 2 a b 1.
        RedisCommand call = {"EVALSHA", sha, std::to_string(keys[i].size())};
        call.insert(call.end(), keys[i].begin(), keys[i].end());
        call.insert(call.end(), args[i].begin(), args[i].end());
        return call;
    };
    Lease lease(*_pool);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        lease.Append(command(i));
    }
    std::vector<Outcome> outcomes;
    outcomes.reserve(keys.size());
    bool forgotten = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        outcomes.push_back(lease.Read());
        forgotten = forgotten || IsNoScript(outcomes.back().Error);
    }
    if (forgotten) {
        // The server restarted or flushed its scripts: load again and rerun only the calls
        // that did nothing.
        lease.Append({"SCRIPT", "LOAD", script.Source()});
        // All first-round replies have been read by now, so the next one belongs to the load. The
        // SHA1 depends on the source alone, so the one in hand stays valid.
        if (Outcome loaded = lease.Read(); !loaded.Error.empty()) {
            throw RedisError("redis: " + loaded.Error);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (IsNoScript(outcomes[i].Error)) {
                lease.Append(command(i));
            }
        }
        // Picks the same indices as the loop above, since each read replaces just its own outcome.
        // With calls 1 and 3 of 0 to 3 forgotten, the two new replies land in 1 and 3. A second
        // NOSCRIPT is not retried and is thrown below.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (IsNoScript(outcomes[i].Error)) {
                outcomes[i] = lease.Read();
            }
        }
    }
    std::vector<RedisReply> replies;
    replies.reserve(outcomes.size());
    // The error with the lowest index is thrown; other calls in the batch may already have changed
    // data.
    for (Outcome& outcome : outcomes) {
        if (!outcome.Error.empty()) {
            throw RedisError("redis: " + outcome.Error);
        }
        replies.push_back(std::move(outcome.Reply));
    }
    return replies;
}

}  // namespace deepvein::backend

#include "server/backend/redis/LoopRedis.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include "server/backend/redis/RedisReplies.h"

namespace deepvein::backend {

// One loop's connection. Touched only on its loop's thread, and by Close once no loop runs.
struct LoopRedis::Connection {
    IoLoop* loop = nullptr;
    RedisEndpoint at;
    bool failed = false;                   // a call failed on it: the next call opens another
    redisAsyncContext* context = nullptr;  // null once hiredis has freed it
    int fd = -1;
    bool reading = false;
    bool writing = false;
    bool readArmed = false;
    bool writeArmed = false;
    // Shared with the loop's pending watches: false once the connection is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

using Connection = LoopRedis::Connection;

struct Call {
    LoopRedis::Done done;
    Connection* connection = nullptr;
    std::shared_ptr<bool> alive;
};

void ArmRead(Connection* connection);
void ArmWrite(Connection* connection);

void ArmRead(Connection* connection) {
    if (connection->readArmed || connection->fd < 0) {
        return;
    }
    connection->readArmed = true;
    connection->loop->WhenReadable(connection->fd, [connection, alive = connection->alive] {
        if (!*alive) {
            return;
        }
        connection->readArmed = false;
        if (connection->reading && connection->context != nullptr) {
            redisAsyncHandleRead(connection->context);
        }
        if (*alive && connection->reading) {
            ArmRead(connection);
        }
    });
}

void ArmWrite(Connection* connection) {
    if (connection->writeArmed || connection->fd < 0) {
        return;
    }
    connection->writeArmed = true;
    connection->loop->WhenWritable(connection->fd, [connection, alive = connection->alive] {
        if (!*alive) {
            return;
        }
        connection->writeArmed = false;
        if (connection->writing && connection->context != nullptr) {
            redisAsyncHandleWrite(connection->context);
        }
        if (*alive && connection->writing) {
            ArmWrite(connection);
        }
    });
}

// hiredis's event hooks: what it wants to wait for, on the loop.
void AddRead(void* data) {
    auto* connection = static_cast<Connection*>(data);
    connection->reading = true;
    ArmRead(connection);
}
void DelRead(void* data) {
    static_cast<Connection*>(data)->reading = false;
}
void AddWrite(void* data) {
    auto* connection = static_cast<Connection*>(data);
    connection->writing = true;
    ArmWrite(connection);
}
void DelWrite(void* data) {
    static_cast<Connection*>(data)->writing = false;
}
void Cleanup(void* data) {
    auto* connection = static_cast<Connection*>(data);
    connection->reading = connection->writing = false;
    if (connection->fd >= 0) {
        connection->loop->Forget(connection->fd);
        connection->fd = -1;
    }
}

void OnGone(const redisAsyncContext* context, int) {
    // hiredis frees the context after this.
    static_cast<Connection*>(context->ev.data)->context = nullptr;
}

void OnConnected(const redisAsyncContext* context, int status) {
    if (status != REDIS_OK) {
        OnGone(context, status);  // freed without a disconnect call
    }
}

void OnReply(redisAsyncContext*, void* raw, void* data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    if (!*call->alive) {
        return;  // closing: nobody waits any more
    }
    if (raw == nullptr) {
        call->connection->failed = true;
        return call->done(std::nullopt);
    }
    RedisOutcome outcome = ConvertReply(*static_cast<redisReply*>(raw));
    if (!outcome.Error.empty()) {
        // A forgotten script, a refused login, a server that is no longer the primary: the
        // blocking path mends what it can, and the next call starts afresh.
        call->connection->failed = true;
        return call->done(std::nullopt);
    }
    call->done(std::move(outcome.Reply));
}

void Send(redisAsyncContext* context, const std::vector<std::string>& parts,
          redisCallbackFn* callback, void* data) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    argv.reserve(parts.size());
    lengths.reserve(parts.size());
    for (const std::string& part : parts) {
        argv.push_back(part.data());
        lengths.push_back(part.size());
    }
    redisAsyncCommandArgv(context, callback, data, static_cast<int>(argv.size()), argv.data(),
                          lengths.data());
}

std::unique_ptr<Connection> Open(IoLoop& loop, const RedisEndpoint& at,
                                 const std::string& password) {
    auto connection = std::make_unique<Connection>();
    connection->loop = &loop;
    connection->at = at;
    redisAsyncContext* context = redisAsyncConnect(at.Host.c_str(), at.Port);
    if (context == nullptr) {
        return nullptr;
    }
    if (context->err != 0) {
        redisAsyncFree(context);
        return nullptr;
    }
    connection->context = context;
    connection->fd = context->c.fd;
    context->ev.data = connection.get();
    context->ev.addRead = AddRead;
    context->ev.delRead = DelRead;
    context->ev.addWrite = AddWrite;
    context->ev.delWrite = DelWrite;
    context->ev.cleanup = Cleanup;
    redisAsyncSetConnectCallback(context, OnConnected);
    redisAsyncSetDisconnectCallback(context, OnGone);
    if (!password.empty()) {
        // Queued first; its reply is not waited for: a refused AUTH fails the calls after it.
        Send(context, {"AUTH", password}, nullptr, nullptr);
    }
    return connection;
}

}  // namespace

LoopRedis::LoopRedis(RedisClient& client) : _client(client) {}

LoopRedis::~LoopRedis() {
    Close();
}

bool LoopRedis::Eval(IoLoop& loop, const RedisScript& script, const std::vector<std::string>& keys,
                     const std::vector<std::string>& args, Done done) {
    const std::string sha = _client.LoadedSha(script);
    const auto primary = _client.LastPrimary();
    Connection* connection = nullptr;
    {
        std::lock_guard lock(_mutex);
        auto& slot = _connections[&loop];
        // Broken, failing, or left behind by a failover the blocking client has followed.
        if (slot &&
            (slot->context == nullptr || slot->failed || !primary || !(slot->at == *primary))) {
            if (slot->context != nullptr) {
                redisAsyncFree(slot->context);  // its calls in flight take the blocking path
            }
            *slot->alive = false;
            slot.reset();
        }
        if (!slot) {
            if (primary) {
                slot = Open(loop, *primary, _client.Password());
            }
            return false;  // this call takes the blocking path while the connection opens
        }
        connection = slot.get();
    }
    if (sha.empty()) {
        return false;
    }
    std::vector<std::string> parts = {"EVALSHA", sha, std::to_string(keys.size())};
    parts.insert(parts.end(), keys.begin(), keys.end());
    parts.insert(parts.end(), args.begin(), args.end());
    Send(connection->context, parts, OnReply,
         new Call{std::move(done), connection, connection->alive});
    // The socket takes a small command at once: written now, not on the loop's next turn.
    if (connection->context != nullptr && connection->writing) {
        redisAsyncHandleWrite(connection->context);
    }
    return true;
}

void LoopRedis::Close() {
    std::lock_guard lock(_mutex);
    for (auto& [loop, connection] : _connections) {
        if (!connection) {
            continue;
        }
        *connection->alive = false;
        if (connection->context != nullptr) {
            // The loop is gone: no hook may reach it, and the calls in flight end unanswered.
            connection->context->ev.cleanup = nullptr;
            connection->context->ev.addRead = nullptr;
            connection->context->ev.delRead = nullptr;
            connection->context->ev.addWrite = nullptr;
            connection->context->ev.delWrite = nullptr;
            connection->context->onConnect = nullptr;
            connection->context->onDisconnect = nullptr;
            redisAsyncFree(connection->context);
            connection->context = nullptr;
        }
    }
    _connections.clear();
}

}  // namespace deepvein::backend

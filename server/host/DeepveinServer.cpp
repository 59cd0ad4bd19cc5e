/*
 * Builds one backend from its configuration, keeps it current while it runs and takes it down in
 * order. Start assembles everything in a local Parts, wires the routes and opens the listener, and
 * only then moves it into `_parts`, so a failure before that leaves `_parts` untouched. A poll
 * thread then recalibrates the clock, passes the hidden accounts to the boards and settles saves
 * of unknown outcome. Stop joins that thread before it closes the transport and destroys the
 * parts. Start picks in-process or Redis boards once; documents, health checks and polling reach
 * them through the same `boards` pointer.
 */
#include "server/host/DeepveinServer.h"

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "server/backend/beast/BeastHttpServer.h"
#include "server/backend/redis/RedisClient.h"
#include "server/clock/ServerClock.h"
#include "server/documents/DocumentRoutes.h"
#include "server/host/LeaderboardLoader.h"
#include "server/host/ServiceDispatcher.h"
#include "server/host/SharedBoardsKeeper.h"
#include "server/host/UnsettledSaves.h"
#include "server/http/JsonAnswer.h"
#include "server/identity/IdentityRoutes.h"
#include "server/identity/MemoryRevocations.h"
#include "server/identity/MemoryThrottle.h"
#include "server/identity/RedisRevocations.h"
#include "server/identity/RedisThrottle.h"
#include "server/identity/TokenKey.h"
#include "server/leaderboard/LeaderboardIndex.h"
#include "server/leaderboard/RedisLeaderboards.h"
#include "server/observe/ServerLog.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/PrivateFiles.h"
#include "server/webapi/WebApiRoutes.h"

namespace deepvein::backend {

// Declared in the order they depend on each other, so they are destroyed in reverse.
struct DeepveinServer::Parts {
    std::unique_ptr<Storage> storage;
    ServerClock clock;
    LeaderboardIndex index;
    // Its thread reads the storage and writes the index, so it stands after both and is gone
    // before either.
    std::unique_ptr<LeaderboardLoader> loader;  // fills the index, in memory mode
    // Shared mode only: the Redis connection and the boards, limits and revocations in it.
    std::unique_ptr<RedisClient> redis;
    std::unique_ptr<RedisLeaderboards> redisBoards;
    std::unique_ptr<SharedBoardsKeeper> keeper;  // rebuilds them, in shared mode
    Leaderboards* boards = nullptr;              // the index, or the Redis boards
    std::unique_ptr<Throttle> throttle;
    std::unique_ptr<SignInRevocations> revocations;
    std::unique_ptr<IdentityService> identity;
    // The hook inside `documents` holds a reference to this, so it must stay declared before it.
    UnsettledSaves unsettled;  // saves the boards may miss, settled at the poll
    std::unique_ptr<DocumentService> documents;
    std::unique_ptr<GameSettings> settings;
    Router router;
    Metrics metrics;
    std::unique_ptr<AccessLog> log;
    std::unique_ptr<ServiceDispatcher> dispatcher;
    std::unique_ptr<BeastHttpServer> http;
    // After the transport, so it goes first: its jobs answer through the transport's connections.
    std::unique_ptr<PasswordHashPool> passwords;
};

namespace {

void AddServiceRoutes(Router& router, Metrics& metrics, Storage& storage,
                      const Leaderboards& boards) {
    router.Add("GET", "/healthz", [&storage, &boards](const HttpRequest&, const RouteParams&) {
        // The store is asked before the boards, so an outage is reported as such even while the
        // boards still load.
        storage.GetSetting("health");  // throws, and so answers 503, when the store is down
        if (!boards.Ready()) {
            HttpResponse response = JsonAnswer(503, {{"status", "starting"}});
            response.Headers.emplace_back("Retry-After", "1");
            return response;
        }
        return JsonAnswer(200, {{"status", "ok"}});
    });
    router.Add("GET", "/metrics", [&metrics](const HttpRequest&, const RouteParams&) {
        HttpResponse response;
        response.ContentType = "text/plain; version=0.0.4";
        response.Body = metrics.RenderPrometheus();
        return response;
    });
}

}  // namespace

DeepveinServer::DeepveinServer(ServerConfig config) : _config(std::move(config)) {}

// Destroying a std::thread that is still joinable ends the process, so the poller has to be joined
// here if nobody called Stop.
DeepveinServer::~DeepveinServer() {
    Stop();
}

void DeepveinServer::Start() {
    try {
        if (_config.DataDir.empty()) {
            throw std::runtime_error("no data directory given");
        }
        // Comes before the store and the token key, since both may be files in this directory.
        MakePrivateDirectory(_config.DataDir);
        // On the heap from the start: the services and handlers below keep references into it, and
        // these stay valid when the unique_ptr moves into `_parts`.
        auto parts = std::make_unique<Parts>();
        parts->storage = OpenStorage(_config.DatabaseUrl, _config.DataDir);
        // Set from the store's time before identity and documents receive the clock, so no request
        // is served on an uncalibrated one.
        parts->clock.Calibrate([&] { return parts->storage->ClockMicros(); });
        if (_config.Leaderboard.empty()) {
            parts->throttle = std::make_unique<MemoryThrottle>();
            parts->revocations = std::make_unique<MemoryRevocations>();
            parts->boards = &parts->index;  // filled by the loader once listening
        } else {
            parts->redis = std::make_unique<RedisClient>(ParseRedisUrl(_config.Leaderboard));
            parts->throttle = std::make_unique<RedisThrottle>(*parts->redis);
            parts->revocations = std::make_unique<RedisRevocations>(
                *parts->redis, IdentitySettings::kMaxSessionSeconds + 60);
            parts->redisBoards = std::make_unique<RedisLeaderboards>(*parts->redis);
            parts->redisBoards->Built();  // whether pages may answer before the first rebuild
            parts->boards = parts->redisBoards.get();
        }
        const std::string keyFile =
            _config.KeyFile.empty() ? _config.DataDir + "/token.key" : _config.KeyFile;
        parts->identity = std::make_unique<IdentityService>(
            IdentityParts{*parts->storage, *parts->throttle, *parts->revocations, parts->clock},
            LoadTokenKey(_config.TokenKey, keyFile), _config.Identity);
        // Done before the listener opens, so no request is handled ahead of this load.
        parts->identity->LoadRevocations();
        // The hook only notes the account during the request; the poll thread does the settling
        // later.
        parts->documents = std::make_unique<DocumentService>(
            *parts->storage, *parts->boards, parts->clock, _config.Documents,
            [&unsettled = parts->unsettled](const std::string& uid) { unsettled.Note(uid); });
        parts->settings = std::make_unique<GameSettings>(*parts->storage);
        parts->passwords = std::make_unique<PasswordHashPool>(_config.PasswordPool);
        AddIdentityRoutes(parts->router, *parts->identity, *parts->passwords);
        AddDocumentRoutes(parts->router, *parts->documents, *parts->identity);
        AddWebApiRoutes(parts->router, *parts->settings, *parts->identity, *parts->storage,
                        parts->clock);
        AddServiceRoutes(parts->router, parts->metrics, *parts->storage, *parts->boards);
        parts->log = std::make_unique<AccessLog>(_config.AccessLog);
        parts->dispatcher =
            std::make_unique<ServiceDispatcher>(parts->router, parts->metrics, *parts->log);
        parts->http =
            std::make_unique<BeastHttpServer>(*parts->dispatcher, _config.Limits, _config.Proxies);
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1: a
        // setting of 4 gives 4, a setting of 0 gives 8 on eight cores and 1 where the count is
        // unknown.
        const unsigned threads = _config.Threads != 0
                                     ? _config.Threads
                                     : std::max(1u, std::thread::hardware_concurrency());
        // Requests can arrive from here on, before `_parts` is set, so handlers must work through
        // the references they were given and never through `_parts`.
        parts->http->Start(_config.Host, _config.Port, threads);
        if (parts->redisBoards) {
            parts->keeper = std::make_unique<SharedBoardsKeeper>(
                *parts->storage, *parts->redisBoards, _config.BoardsCheckInterval);
        } else {
            parts->loader = std::make_unique<LeaderboardLoader>(*parts->storage, parts->index);
        }
        _parts = std::move(parts);
    } catch (const std::exception& failure) {
        // One kind for every failure, whichever part refused.
        throw std::runtime_error(failure.what());
    }
    // Port() reads `_parts`, so this follows the move; with a configured port of 0 it prints the
    // one actually bound.
    ServerLog::Info("deepvein-server listening on " + _config.Host + ":" + std::to_string(Port()) +
                    (_parts->redis ? std::string("; checking the shared leaderboards")
                                   : std::string("; loading the leaderboards")));
    // Started last because the thread uses `_parts` without checking it.
    _poller = std::thread([this] { PollBans(); });
}

void DeepveinServer::PollBans() {
    std::unique_lock lock(_pollMutex);
    // The wait comes first, so the first round runs one interval after the start (5 seconds by
    // default). A timeout returns false and runs a round; `_stopping` returns true and ends the
    // loop.
    while (!_pollWake.wait_for(lock, _config.BanPollInterval, [this] { return _stopping; })) {
        // Released during the store and board calls so Stop can set `_stopping` at once; its join
        // still waits for the round to finish.
        lock.unlock();
        try {
            // The steps share one try: if the clock or the bans throw, the later steps wait for
            // the next round. An exception leaving the thread would end the process.
            _parts->clock.Calibrate([this] { return _parts->storage->ClockMicros(); });
            _parts->boards->SyncBans(HiddenUids());
            _parts->unsettled.Settle(*_parts->storage, *_parts->boards);
        } catch (const std::exception& failure) {
            ServerLog::Warning(std::string("ban refresh failed: ") + failure.what());
        }
        lock.lock();
    }
}

// Gives the complete list each time, so a lifted ban is simply absent from the next one. An
// account both banned and flagged appears twice: bans a, b and flags b, c give a, b, b, c.
std::vector<std::string> DeepveinServer::HiddenUids() {
    std::vector<std::string> hidden = _parts->storage->BannedUids();
    if (_config.Documents.HideFlagged) {
        for (ProgressFlag& flag : _parts->storage->ProgressFlags()) {
            hidden.push_back(std::move(flag.Uid));
        }
    }
    return hidden;
}

void DeepveinServer::Stop() {
    if (!_parts) {
        return;
    }
    {
        // Set under the mutex so the poller cannot test the flag, miss the notification and then
        // sleep a full interval.
        std::lock_guard lock(_pollMutex);
        _stopping = true;
    }
    _pollWake.notify_all();
    if (_poller.joinable()) {
        _poller.join();
    }
    _parts->http->Stop();
    if (_parts->redisBoards) {
        // Its calls in flight hold the transport's connections, which go with the transport.
        _parts->redisBoards->CloseLoopConnections();
    }
    // Must follow the join and the transport's stop, as both the poller and running handlers use
    // these parts. It also makes a second Stop return early and Port() give 0.
    _parts.reset();
}

std::uint16_t DeepveinServer::Port() const {
    return _parts ? _parts->http->Port() : 0;
}

bool DeepveinServer::WaitUntilReady(std::chrono::milliseconds timeout) {
    if (!_parts) {
        return false;
    }
    // Start creates exactly one of the two, the keeper in shared mode and the loader otherwise.
    return _parts->keeper ? _parts->keeper->WaitUntilBuilt(timeout)
                          : _parts->loader->WaitUntilLoaded(timeout);
}

// Valid only between Start and Stop; the reference must not be kept past Stop, which destroys the
// store.
Storage& DeepveinServer::GetStorage() {
    return *_parts->storage;
}

}  // namespace deepvein::backend

#include "server/host/DeepveinServer.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "server/backend/beast/BeastHttpServer.h"
#include "server/documents/DocumentRoutes.h"
#include "server/host/ServiceDispatcher.h"
#include "server/http/JsonAnswer.h"
#include "server/identity/IdentityRoutes.h"
#include "server/identity/TokenKey.h"
#include "server/observe/ServerLog.h"
#include "server/storage/OpenStorage.h"
#include "server/webapi/WebApiRoutes.h"

namespace deepvein::backend {

// Declared in the order they depend on each other, so they are destroyed in reverse.
struct DeepveinServer::Parts {
    std::unique_ptr<Storage> storage;
    LeaderboardIndex index;
    std::unique_ptr<IdentityService> identity;
    std::unique_ptr<DocumentService> documents;
    std::unique_ptr<GameSettings> settings;
    Router router;
    Metrics metrics;
    std::unique_ptr<AccessLog> log;
    std::unique_ptr<ServiceDispatcher> dispatcher;
    std::unique_ptr<BeastHttpServer> http;
};

namespace {

void EnsurePrivateDirectory(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::create_directories(path, ec)) {
        chmod(path.c_str(), 0700);
    } else if (ec) {
        throw std::runtime_error("cannot create data directory " + path + ": " + ec.message());
    }
}

void AddServiceRoutes(Router& router, Metrics& metrics, Storage& storage) {
    router.Add("GET", "/healthz", [&storage](const HttpRequest&, const RouteParams&) {
        storage.GetSetting("health");  // throws, and so answers 503, when the store is down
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

DeepveinServer::~DeepveinServer() {
    Stop();
}

bool DeepveinServer::Start(std::string& error) {
    try {
        if (_config.DataDir.empty()) {
            throw std::runtime_error("no data directory given");
        }
        EnsurePrivateDirectory(_config.DataDir);
        auto parts = std::make_unique<Parts>();
        parts->storage = OpenStorage(_config.DatabaseUrl, _config.DataDir);
        const std::string keyFile =
            _config.KeyFile.empty() ? _config.DataDir + "/token.key" : _config.KeyFile;
        parts->identity = std::make_unique<IdentityService>(
            *parts->storage, LoadTokenKey(_config.TokenKey, keyFile), _config.Identity);
        parts->storage->ForEachLeaderboardEntry(
            [&](const LeaderboardEntry& entry) { parts->index.Upsert(entry); });
        parts->documents = std::make_unique<DocumentService>(*parts->storage, parts->index);
        parts->settings = std::make_unique<GameSettings>(*parts->storage);
        AddIdentityRoutes(parts->router, *parts->identity);
        AddDocumentRoutes(parts->router, *parts->documents, *parts->identity);
        AddWebApiRoutes(parts->router, *parts->settings, *parts->identity, *parts->storage);
        AddServiceRoutes(parts->router, parts->metrics, *parts->storage);
        parts->log = std::make_unique<AccessLog>(_config.AccessLog);
        parts->dispatcher =
            std::make_unique<ServiceDispatcher>(parts->router, parts->metrics, *parts->log);
        parts->http = std::make_unique<BeastHttpServer>(*parts->dispatcher, _config.Limits);
        const unsigned threads = _config.Threads != 0
                                     ? _config.Threads
                                     : std::max(1u, std::thread::hardware_concurrency());
        if (!parts->http->Start(_config.Host, _config.Port, threads, error)) {
            return false;
        }
        _parts = std::move(parts);
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
    ServerLog::Info("deepvein-server listening on " + _config.Host + ":" + std::to_string(Port()) +
                    " with " + std::to_string(_parts->index.Size()) + " players");
    _poller = std::thread([this] { PollBans(); });
    return true;
}

void DeepveinServer::PollBans() {
    std::unique_lock lock(_pollMutex);
    while (!_pollWake.wait_for(lock, _config.BanPollInterval, [this] { return _stopping; })) {
        try {
            _parts->index.SyncBans(_parts->storage->BannedUids());
        } catch (const std::exception& failure) {
            ServerLog::Warning(std::string("ban refresh failed: ") + failure.what());
        }
    }
}

void DeepveinServer::Stop() {
    if (!_parts) {
        return;
    }
    {
        std::lock_guard lock(_pollMutex);
        _stopping = true;
    }
    _pollWake.notify_all();
    if (_poller.joinable()) {
        _poller.join();
    }
    _parts->http->Stop();
    _parts.reset();
}

std::uint16_t DeepveinServer::Port() const {
    return _parts ? _parts->http->Port() : 0;
}

Storage& DeepveinServer::GetStorage() {
    return *_parts->storage;
}

}  // namespace deepvein::backend

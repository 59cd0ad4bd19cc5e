#include "framework/server/Server.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/web/UrlEscape.h"
#include "engine/web/WebClient.h"
#include "framework/auth/ISessionTokenSource.h"
#include "framework/log/Log.h"
#include "protocol/BoundedJson.h"

namespace deepvein {
namespace {

// The web API's records are a handful of fields; anything far larger is not one of them.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
constexpr int kMaxRecordDepth = 4;

// Reads an answer's body as one record with `decode`; the error text when it is not one.
template <class T, class Decode>
protocol::Result<T> ReadRecord(const engine::WebResponse& response, Decode decode) {
    auto json = protocol::ParseBoundedJson(response.body, kMaxRecordBytes, kMaxRecordDepth);
    if (!json) {
        return json.Error();
    }
    return decode(json.Value());
}

std::string Unreadable(const std::string& endpoint, const protocol::ProtocolError& error) {
    return "Unreadable answer [" + endpoint + "]: " + error.Describe();
}

engine::WebRequest WithSession(std::string url, const std::string& token) {
    engine::WebRequest request = engine::WebRequest::Get(std::move(url));
    if (!token.empty()) {
        request.headers.push_back({"Authorization", BearerValue(token)});
    }
    return request;
}

}  // namespace

Server::Server(engine::WebClient& web, const ISessionTokenSource& tokens, ServerSettings settings)
    : web_(web), tokens_(tokens), settings_(std::move(settings)) {}

void Server::Initialize() {
    timer_ = GetEngine().GetTime().Now();
    StartRoutine(ServerInfoRequest());
}

void Server::LoadTime(std::int64_t localTime) {
    if (localTime == 0) {
        deltaTime_ = 0;
        return;
    }
    const std::int64_t away = localTime_ - localTime;
    deltaTime_ = away > 0 ? away : 0;
}

void Server::Reconnect() {
    Log::Info("Reconnect to destination host");
    StartRoutine(ServerInfoRequest());
}

void Server::FixedUpdate() {
    // One second per step at most, so a stall is caught up gradually rather than in a burst.
    if (timer_ < GetEngine().GetTime().FixedNow()) {
        ++localTime_;
        timer_ += 1.0;
        updateTimeEvent_.Raise();
    }
}

void Server::OnApplicationPause(bool paused) {
    if (paused) {
        synchronize_ = true;
    } else {
        Synchronize();
    }
}

void Server::Synchronize() {
    if (!synchronize_) {
        return;
    }
    synchronize_ = false;
    Log::Info("Synchronize server time");
    StartRoutine(ServerTimeRequest());
}

engine::Routine Server::ServerInfoRequest() {
    const std::string endpoint = settings_.serverInfo;
    Log::Info("Sent request [" + endpoint + "]");
    engine::WebRequestHandle request = web_.Send(engine::WebRequest::Get(Address(endpoint)));
    co_await engine::WaitUntil([&request] { return request.IsDone(); });
    const engine::WebResponse& response = request.Response();
    if (!response.IsSuccess()) {
        Log::Error(response.error);
        serverInfoEvent_.Raise(EnumServerState::Error, protocol::ServerInfo{});
        co_return;
    }
    Log::Info("Response received [" + endpoint + "]");
    auto info = ReadRecord<protocol::ServerInfo>(response, protocol::DecodeServerInfo);
    if (!info) {
        // Counted as no connection, so the start-up offers its retry instead of waiting forever.
        Log::Error(Unreadable(endpoint, info.Error()));
        serverInfoEvent_.Raise(EnumServerState::Error, protocol::ServerInfo{});
        co_return;
    }
    localTime_ = info.Value().ServerTime;
    serverInfoEvent_.Raise(EnumServerState::Connected, info.Value());
}

engine::Routine Server::ServerTimeRequest() {
    const std::string endpoint = settings_.serverTime;
    Log::Info("Sent request [" + endpoint + "]");
    engine::WebRequestHandle request = web_.Send(engine::WebRequest::Get(Address(endpoint)));
    co_await engine::WaitUntil([&request] { return request.IsDone(); });
    const engine::WebResponse& response = request.Response();
    std::string failure;
    if (!response.IsSuccess()) {
        failure = response.error;
    } else {
        Log::Info("Response received [" + endpoint + "]");
        auto info = ReadRecord<protocol::ServerInfo>(response, protocol::DecodeServerInfo);
        if (info) {
            synchronize_ = true;
            UpdateTimers(info.Value().ServerTime);
            co_return;
        }
        failure = Unreadable(endpoint, info.Error());
    }
    // The clock keeps counting locally; the player is not told, the time is asked again.
    Log::Info(failure);
    co_await engine::WaitRealSeconds(settings_.retrySeconds);
    synchronize_ = true;
    Synchronize();
}

void Server::UpdateTimers(std::int64_t serverTime) {
    const std::int64_t gained = serverTime - localTime_;
    deltaTime_ = gained > 0 ? gained : 0;
    localTime_ = serverTime;
    deltaTimeEvent_.Raise(deltaTime_);
}

void Server::SetInstallGameInfoRequest(const std::string& email, const std::string& packageName) {
    Log::Info("Sent request [" + settings_.setInstallAndroidGame + "]");
    web_.Send(WithSession(InstallAddress(settings_.setInstallAndroidGame, email, packageName),
                          tokens_.SessionToken()))
        .Detach();
}

engine::Routine Server::GetInstallGameInfoRequest(const std::string& email,
                                                  const std::string& packageName,
                                                  InstallCallback callback) {
    // Everything the routine needs is taken now: it runs on its caller, who may outlive this.
    return [](engine::WebClient& web, engine::WebRequest request, std::string endpoint,
              InstallCallback callback) -> engine::Routine {
        Log::Info("Sent request [" + endpoint + "]");
        engine::WebRequestHandle handle = web.Send(request);
        co_await engine::WaitUntil([&handle] { return handle.IsDone(); });
        const engine::WebResponse& response = handle.Response();
        if (!response.IsSuccess()) {
            Log::Error(response.error);
            callback(EnumServerState::Error, protocol::InstallGameInfo{});
            co_return;
        }
        Log::Info("Response received [" + endpoint + "]");
        auto info =
            ReadRecord<protocol::InstallGameInfo>(response, protocol::DecodeInstallGameInfo);
        if (!info) {
            Log::Error(Unreadable(endpoint, info.Error()));
            callback(EnumServerState::Error, protocol::InstallGameInfo{});
            co_return;
        }
        callback(EnumServerState::Connected, info.Value());
    }(web_,
                                        WithSession(InstallAddress(settings_.getInstallAndroidGame,
                                                                   email, packageName),
                                                    tokens_.SessionToken()),
                                        settings_.getInstallAndroidGame, std::move(callback));
}

std::string Server::Address(const std::string& endpoint) const {
    return settings_.url + "/" + endpoint;
}

std::string Server::InstallAddress(const std::string& endpoint, const std::string& email,
                                   const std::string& packageName) const {
    return Address(endpoint) + "?email=" + engine::EscapeUrlComponent(email) +
           "&game=" + engine::EscapeUrlComponent(packageName);
}

}  // namespace deepvein

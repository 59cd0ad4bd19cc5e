/*
 * Keeps the game clock in step with the backend and sends the web API's requests. Initialize
 * starts the heartbeat and asks for the server information, whose time sets the clock; FixedUpdate
 * drives the beats without waiting for that answer. Going to the background pauses the clock, and
 * coming back resumes it and asks for the time again, so that UpdateTimers can measure what was
 * missed. The requests whose answers matter run as coroutines that wait for the handle and then
 * read a bounded JSON record.
 */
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
    // An oversized or too deeply nested body, broken JSON and a record that `decode` rejects all
    // end as a failed Result, so callers need one branch for them.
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
    // Without a token the request carries no Authorization header at all, rather than an empty
    // one.
    if (!token.empty()) {
        request.headers.push_back({"Authorization", BearerValue(token)});
    }
    return request;
}

}  // namespace

Server::Server(engine::WebClient& web, const ISessionTokenSource& tokens, ServerSettings settings,
               ServerClock::RealSeconds realSeconds)
    : _web(web), _tokens(tokens), _settings(std::move(settings)), _clock(std::move(realSeconds)) {}

void Server::Initialize() {
    _heartbeat.Start(GetEngine().GetTime().Now());
    StartRoutine(ServerInfoRequest());
}

void Server::LoadTime(std::int64_t localTime) {
    // A saved time of 940 against a clock at 1000 gives 60; one ahead of the clock gives 0.
    // ServerInfoRequest does not redo this sum when it sets the clock, so the clock's reading at
    // this call decides.
    _deltaTime = TimeAway(_clock.Now(), localTime);
}

void Server::Reconnect() {
    Log::Info("Reconnect to destination host");
    StartRoutine(ServerInfoRequest());
}

void Server::FixedUpdate() {
    // The beats follow the engine's time; LocalTime follows the server's.
    _heartbeat.Step(GetEngine().GetTime().FixedNow());
}

void Server::OnApplicationPause(bool paused) {
    if (paused) {
        _clock.Pause();
        _synchronize = true;
    } else {
        // Resumed before asking, so the clock counts on while the answer is under way.
        _clock.Resume();
        Synchronize();
    }
}

void Server::Synchronize() {
    if (!_synchronize) {
        return;
    }
    // Cleared before sending, so another call sends nothing until the flag is set again.
    _synchronize = false;
    Log::Info("Synchronize server time");
    StartRoutine(ServerTimeRequest());
}

// A run that finishes raises ServerInfoEvent once, whichever way it went; on failure the clock is
// left alone and the record is a default one.
engine::Routine Server::ServerInfoRequest() {
    const std::string endpoint = _settings.serverInfo;
    Log::Info("Sent request [" + endpoint + "]");
    engine::WebRequestHandle request = _web.Send(engine::WebRequest::Get(Address(endpoint)));
    co_await engine::WaitUntil([&request] { return request.IsDone(); });
    const engine::WebResponse& response = request.Response();
    if (!response.IsSuccess()) {
        Log::Error(response.error);
        _serverInfoEvent.Raise(EnumServerState::Error, protocol::ServerInfo{});
        co_return;
    }
    Log::Info("Response received [" + endpoint + "]");
    auto info = ReadRecord<protocol::ServerInfo>(response, protocol::DecodeServerInfo);
    if (!info) {
        // Counted as no connection, so the start-up offers its retry instead of waiting forever.
        Log::Error(Unreadable(endpoint, info.Error()));
        _serverInfoEvent.Raise(EnumServerState::Error, protocol::ServerInfo{});
        co_return;
    }
    // Set before the event, so handlers that read the clock already get the server's time.
    _clock.Set(info.Value().ServerTime);
    _serverInfoEvent.Raise(EnumServerState::Connected, info.Value());
}

// Repeats until an answer can be read: each failure waits retrySeconds and starts a new routine
// through Synchronize, with no limit on the attempts.
engine::Routine Server::ServerTimeRequest() {
    const std::string endpoint = _settings.serverTime;
    Log::Info("Sent request [" + endpoint + "]");
    engine::WebRequestHandle request = _web.Send(engine::WebRequest::Get(Address(endpoint)));
    co_await engine::WaitUntil([&request] { return request.IsDone(); });
    const engine::WebResponse& response = request.Response();
    std::string failure;
    if (!response.IsSuccess()) {
        failure = response.error;
    } else {
        Log::Info("Response received [" + endpoint + "]");
        auto info = ReadRecord<protocol::ServerInfo>(response, protocol::DecodeServerInfo);
        if (info) {
            _synchronize = true;
            UpdateTimers(info.Value().ServerTime);
            co_return;
        }
        failure = Unreadable(endpoint, info.Error());
    }
    // The clock keeps counting locally; the player is not told, the time is asked again.
    Log::Info(failure);
    co_await engine::WaitRealSeconds(_settings.retrySeconds);
    // Synchronize cleared the flag when it started this routine and would return at once without
    // it.
    _synchronize = true;
    Synchronize();
}

// The gain is taken before the clock is set, or the difference would be lost. Clock 1000 and
// server 1600 give 600; server 990 gives 0, yet the clock still goes back to 990 and the event is
// raised.
void Server::UpdateTimers(std::int64_t serverTime) {
    // The clock left out the time in the background, so what it lacks is the time away.
    const std::int64_t gained = serverTime - _clock.Now();
    _deltaTime = gained > 0 ? gained : 0;
    _clock.Set(serverTime);
    _deltaTimeEvent.Raise(_deltaTime);
}

void Server::SetInstallGameInfoRequest(const std::string& email, const std::string& packageName) {
    Log::Info("Sent request [" + _settings.setInstallAndroidGame + "]");
    _web.Send(WithSession(InstallAddress(_settings.setInstallAndroidGame, email, packageName),
                          _tokens.SessionToken()))
        .Detach();
}

// The lambda captures nothing: its parameters live in the coroutine's own frame, while captures
// would die with the temporary lambda. Only the WebClient is held by reference and must outlive
// the routine. The session token is the one held at this call, even if the routine runs later.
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
    }(_web,
                                        WithSession(InstallAddress(_settings.getInstallAndroidGame,
                                                                   email, packageName),
                                                    _tokens.SessionToken()),
                                        _settings.getInstallAndroidGame, std::move(callback));
}

std::string Server::Address(const std::string& endpoint) const {
    return _settings.url + "/" + endpoint;
}

std::string Server::InstallAddress(const std::string& endpoint, const std::string& email,
                                   const std::string& packageName) const {
    // Both values are escaped because a raw '&' would start a new parameter and a raw '+' can be
    // read as a space.
    return Address(endpoint) + "?email=" + engine::EscapeUrlComponent(email) +
           "&game=" + engine::EscapeUrlComponent(packageName);
}

}  // namespace deepvein

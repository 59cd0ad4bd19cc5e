#pragma once

// The game's client of the web API and the keeper of the game clock: asks for the server
// information at start, keeps LocalTime in whole seconds of server time, beats once a second of
// engine time (the heartbeat every timer runs on), resynchronises after the application comes
// back from the background, and records and looks up installs for the signed-in account.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/server/EnumServerState.h"
#include "framework/server/Heartbeat.h"
#include "framework/server/IServer.h"
#include "framework/server/ServerClock.h"
#include "framework/server/ServerSettings.h"
#include "protocol/InstallGameInfo.h"
#include "protocol/ServerInfo.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class ISessionTokenSource;

class Server : public engine::Component, public IServer {
public:
    // `web` and `tokens` must outlive every request this starts, routines handed out included.
    // `realSeconds` is the steady clock LocalTime moves on by between the server's answers.
    Server(engine::WebClient& web, const ISessionTokenSource& tokens, ServerSettings settings,
           ServerClock::RealSeconds realSeconds = &ServerClock::SteadySeconds);

    void Initialize() override;
    void LoadTime(std::int64_t localTime) override;
    void Reconnect() override;

    void SetInstallGameInfoRequest(const std::string& email,
                                   const std::string& packageName) override;
    engine::Routine GetInstallGameInfoRequest(const std::string& email,
                                              const std::string& packageName,
                                              InstallCallback callback) override;

    std::int64_t LocalTime() const override { return _clock.Now(); }
    std::int64_t DeltaTime() const override { return _deltaTime; }

    engine::EventView<EnumServerState, const protocol::ServerInfo&> ServerInfoEvent() override {
        return engine::EventView(_serverInfoEvent);
    }
    engine::EventView<std::int64_t> DeltaTimeEvent() override {
        return engine::EventView(_deltaTimeEvent);
    }
    engine::EventView<> UpdateTimeEvent() override { return _heartbeat.Event(); }

protected:
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ServerInfoRequest();
    engine::Routine ServerTimeRequest();
    void Synchronize();
    void UpdateTimers(std::int64_t serverTime);
    std::string Address(const std::string& endpoint) const;
    std::string InstallAddress(const std::string& endpoint, const std::string& email,
                               const std::string& packageName) const;

    engine::Event<EnumServerState, const protocol::ServerInfo&> _serverInfoEvent;
    engine::Event<std::int64_t> _deltaTimeEvent;
    Heartbeat _heartbeat;
    engine::WebClient& _web;
    const ISessionTokenSource& _tokens;
    ServerSettings _settings;
    ServerClock _clock;
    std::int64_t _deltaTime = 0;
    bool _synchronize = false;
};

}  // namespace deepvein

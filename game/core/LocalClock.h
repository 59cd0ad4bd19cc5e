#pragma once

// The game clock where the game runs without a backend (the test and development mode): its time
// is the device's, and it beats once a second of game time, like the server clock between two
// synchronisations. There is no server to ask, so it has no install records and nothing to
// resynchronise after a pause.

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "framework/server/Heartbeat.h"
#include "framework/server/IServer.h"
#include "framework/server/ServerClock.h"

namespace deepvein {

class LocalClock : public engine::Component, public IServer {
public:
    // Starts the clock (once) and answers the server information at once: connected, no
    // maintenance, the clock's time.
    void Initialize() override;
    void LoadTime(std::int64_t localTime) override;
    // Answers the server information again.
    void Reconnect() override;

    // Nothing keeps install records here.
    void SetInstallGameInfoRequest(const std::string& email,
                                   const std::string& packageName) override;
    // Calls back Error at once: no install is known.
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
    void Awake() override;
    void FixedUpdate() override;

private:
    void Begin(double now);

    engine::Event<EnumServerState, const protocol::ServerInfo&> _serverInfoEvent;
    engine::Event<std::int64_t> _deltaTimeEvent;
    Heartbeat _heartbeat;
    ServerClock _clock;  // never paused: the device's clock runs on in the background
    std::int64_t _deltaTime = 0;
    bool _started = false;
};

}  // namespace deepvein

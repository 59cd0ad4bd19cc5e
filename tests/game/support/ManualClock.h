/*
 * Implements the server interface with two counters and three events, so time moves only when a
 * test asks for it. Beat and Resynchronize change the counters first and notify afterwards, so a
 * handler that reads LocalTime sees the new value. The loading and connection overrides do
 * nothing.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/events/Event.h"
#include "framework/server/Heartbeat.h"
#include "framework/server/IServer.h"
#include "protocol/ServerInfo.h"

namespace deepvein::testing {

// A game clock moved by hand: each Beat is one heartbeat, Resynchronize reports seconds gained.
// For models that follow the clock without a scene.
class ManualClock : public IServer {
public:
    // From local time 10, Beat(3) notifies at 11, 12 and 13. A count of zero or less does nothing.
    void Beat(int times = 1) {
        for (int i = 0; i < times; ++i) {
            ++_localTime;
            _heartbeat.Beat();
        }
    }
    void Resynchronize(std::int64_t delta) {
        _localTime += delta;
        // Keeps the last gain alone, while the local time adds them up: gains of 60 and 5 from 0
        // leave 5 here and 65 there.
        _deltaTime = delta;
        _deltaTimeEvent.Raise(delta);
    }

    void Initialize() override {}
    void LoadTime(std::int64_t /*localTime*/) override {}
    void Reconnect() override {}
    void SetInstallGameInfoRequest(const std::string& /*email*/,
                                   const std::string& /*packageName*/) override {}
    engine::Routine GetInstallGameInfoRequest(const std::string& /*email*/,
                                              const std::string& /*packageName*/,
                                              InstallCallback callback) override {
        // The callback goes in as a parameter because a coroutine keeps its parameters in its own
        // frame. A capture would stay in this temporary lambda and be gone once the function
        // returns.
        return [](InstallCallback answer) -> engine::Routine {
            answer(EnumServerState::Error, protocol::InstallGameInfo{});
            co_return;
        }(std::move(callback));
    }

    std::int64_t LocalTime() const override { return _localTime; }
    std::int64_t DeltaTime() const override { return _deltaTime; }
    engine::EventView<EnumServerState, const protocol::ServerInfo&> ServerInfoEvent() override {
        return engine::EventView(_serverInfoEvent);
    }
    engine::EventView<std::int64_t> DeltaTimeEvent() override {
        return engine::EventView(_deltaTimeEvent);
    }
    engine::EventView<> UpdateTimeEvent() override { return _heartbeat.Event(); }

private:
    engine::Event<EnumServerState, const protocol::ServerInfo&> _serverInfoEvent;
    engine::Event<std::int64_t> _deltaTimeEvent;
    Heartbeat _heartbeat;
    std::int64_t _localTime = 0;
    std::int64_t _deltaTime = 0;
};

}  // namespace deepvein::testing

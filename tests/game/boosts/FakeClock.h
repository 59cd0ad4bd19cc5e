/*
 * Implements IServer without a server: time passes only when a test calls Beat or Resume, which
 * raise the events that subscribers listen to. The time getters return 0 and the requests do
 * nothing.
 */
#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "framework/server/IServer.h"

namespace deepvein::testing {

// A game clock that beats only when told, so a test walks the per-second steps one by one.
class FakeClock : public IServer {
public:
    void Beat(int seconds = 1) {
        // One event per second, so Beat(3) runs the subscribers three times rather than once with
        // a 3.
        for (int i = 0; i < seconds; ++i) {
            _updateTimeEvent.Raise();
        }
    }
    // Passes the time away to the subscribers only; no beats are raised for it and DeltaTime()
    // still returns 0.
    void Resume(std::int64_t secondsAway) { _deltaTimeEvent.Raise(secondsAway); }

    void Initialize() override {}
    void LoadTime(std::int64_t /*localTime*/) override {}
    void Reconnect() override {}
    void SetInstallGameInfoRequest(const std::string& /*email*/,
                                   const std::string& /*packageName*/) override {}
    engine::Routine GetInstallGameInfoRequest(const std::string& /*email*/,
                                              const std::string& /*packageName*/,
                                              InstallCallback /*callback*/) override {
        // Makes this a coroutine that ends without waiting; the callback is not called, so no
        // install answer arrives.
        co_return;
    }
    std::int64_t LocalTime() const override { return 0; }
    std::int64_t DeltaTime() const override { return 0; }
    engine::EventView<EnumServerState, const protocol::ServerInfo&> ServerInfoEvent() override {
        return engine::EventView(_serverInfoEvent);
    }
    engine::EventView<std::int64_t> DeltaTimeEvent() override {
        return engine::EventView(_deltaTimeEvent);
    }
    engine::EventView<> UpdateTimeEvent() override { return engine::EventView(_updateTimeEvent); }

private:
    engine::Event<EnumServerState, const protocol::ServerInfo&> _serverInfoEvent;
    engine::Event<std::int64_t> _deltaTimeEvent;
    engine::Event<> _updateTimeEvent;
};

}  // namespace deepvein::testing

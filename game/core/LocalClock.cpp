/*
 * Reads the device's time once to set the clock, then drives a heartbeat from the engine's fixed
 * steps. Awake and Initialize both go through Begin, so whichever runs first starts the clock and
 * the other leaves it alone.
 */
#include "game/core/LocalClock.h"

#include <chrono>
#include <utility>

#include "engine/app/Engine.h"

namespace deepvein {

void LocalClock::Awake() {
    Begin(GetEngine().GetTime().Now());
}

void LocalClock::Begin(double now) {
    // The exchange returns the old flag: false on the first call, which goes on, and true
    // afterwards.
    if (std::exchange(_started, true)) {
        return;
    }
    // Whole seconds since the epoch; the cast drops the fraction, so 100.9 becomes 100.
    _clock.Set(std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count());
    _heartbeat.Start(now);
}

void LocalClock::Initialize() {
    Begin(GetEngine().GetTime().Now());
    Reconnect();
}

void LocalClock::Reconnect() {
    protocol::ServerInfo info;
    info.ServerTime = _clock.Now();
    // Listeners get a reference to a local, so one that needs the information later must copy it.
    _serverInfoEvent.Raise(EnumServerState::Connected, info);
}

void LocalClock::LoadTime(std::int64_t localTime) {
    _deltaTime = TimeAway(_clock.Now(), localTime);
}

void LocalClock::FixedUpdate() {
    _heartbeat.Step(GetEngine().GetTime().FixedNow());
}

void LocalClock::SetInstallGameInfoRequest(const std::string& /*email*/,
                                           const std::string& /*packageName*/) {}

engine::Routine LocalClock::GetInstallGameInfoRequest(const std::string& /*email*/,
                                                      const std::string& /*packageName*/,
                                                      InstallCallback callback) {
    // The lambda captures nothing and takes the callback as a parameter, so the coroutine's frame
    // owns it after this function returns.
    return [](InstallCallback callback) -> engine::Routine {
        callback(EnumServerState::Error, protocol::InstallGameInfo{});
        co_return;
    }(std::move(callback));
}

}  // namespace deepvein

#include "game/core/LocalClock.h"

#include <chrono>
#include <utility>

#include "engine/app/Engine.h"

namespace deepvein {

void LocalClock::Awake() {
    Begin(GetEngine().GetTime().Now());
}

void LocalClock::Begin(double now) {
    if (std::exchange(_started, true)) {
        return;
    }
    _clock.Set(std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count());
    _timer = now;
}

void LocalClock::Initialize() {
    Begin(GetEngine().GetTime().Now());
    Reconnect();
}

void LocalClock::Reconnect() {
    protocol::ServerInfo info;
    info.ServerTime = _clock.Now();
    _serverInfoEvent.Raise(EnumServerState::Connected, info);
}

void LocalClock::LoadTime(std::int64_t localTime) {
    const std::int64_t away = localTime == 0 ? 0 : _clock.Now() - localTime;
    _deltaTime = away > 0 ? away : 0;
}

void LocalClock::FixedUpdate() {
    // One beat per step at most, as the server clock does.
    if (_timer < GetEngine().GetTime().FixedNow()) {
        _timer += 1.0;
        _updateTimeEvent.Raise();
    }
}

void LocalClock::SetInstallGameInfoRequest(const std::string& /*email*/,
                                           const std::string& /*packageName*/) {}

engine::Routine LocalClock::GetInstallGameInfoRequest(const std::string& /*email*/,
                                                      const std::string& /*packageName*/,
                                                      InstallCallback callback) {
    return [](InstallCallback callback) -> engine::Routine {
        callback(EnumServerState::Error, protocol::InstallGameInfo{});
        co_return;
    }(std::move(callback));
}

}  // namespace deepvein

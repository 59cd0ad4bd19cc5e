#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/events/EventView.h"
#include "engine/time/Routine.h"
#include "framework/server/EnumServerState.h"
#include "protocol/InstallGameInfo.h"
#include "protocol/ServerInfo.h"

namespace deepvein {

// The web API and the game clock as the game sees them: the server information at start, the
// install records, and the clock whose one-second heartbeat every timer runs on. Server plays it
// against the backend; a local clock stands in for it where the game runs without one.
class IServer {
public:
    using InstallCallback = std::function<void(EnumServerState, const protocol::InstallGameInfo&)>;

    virtual ~IServer() = default;

    // Starts the heartbeat's clock and asks for the server information (ServerInfoEvent).
    virtual void Initialize() = 0;
    // The clock saved in the player's document: DeltaTime becomes the time away, never negative.
    virtual void LoadTime(std::int64_t localTime) = 0;
    // Asks for the server information again (the connection-error popup's retry).
    virtual void Reconnect() = 0;

    // Records that `packageName` is installed for `email`; nothing waits for the answer.
    virtual void SetInstallGameInfoRequest(const std::string& email,
                                           const std::string& packageName) = 0;
    // A routine for the caller to run: asks whether `packageName` is installed for `email` and
    // calls back with the answer, or with Error and false. Ends silently with its runner.
    virtual engine::Routine GetInstallGameInfoRequest(const std::string& email,
                                                      const std::string& packageName,
                                                      InstallCallback callback) = 0;

    // The clock in whole seconds, and the seconds gained at the last load or resynchronisation.
    virtual std::int64_t LocalTime() const = 0;
    virtual std::int64_t DeltaTime() const = 0;

    virtual engine::EventView<EnumServerState, const protocol::ServerInfo&> ServerInfoEvent() = 0;
    // The seconds gained at each resynchronisation.
    virtual engine::EventView<std::int64_t> DeltaTimeEvent() = 0;
    // The one-second heartbeat.
    virtual engine::EventView<> UpdateTimeEvent() = 0;
};

}  // namespace deepvein

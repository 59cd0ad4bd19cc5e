#pragma once

// The settings the web API serves, kept in the store so the admin commands can change them
// while the server runs: the accepted game versions, forced update and maintenance. Until an
// operator lists versions, the server accepts the game version it was built with, so a fresh
// server never tells its own build that it is outdated.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/ServerInfo.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class GameSettings {
public:
    // The game version this server was built with.
    static const char* BuiltVersion();

    explicit GameSettings(Storage& storage) : _storage(storage) {}

    // The server information with `serverTime` as its clock.
    protocol::ServerInfo Info(std::int64_t serverTime) const;

    void SetVersions(const std::vector<std::string>& versions);
    void SetForceUpdate(bool on);
    void SetMaintenance(bool on);
    // A test setting: the web API's server time runs this many seconds ahead (or behind) of the
    // store's clock, so a test can act out time away. Sessions and tokens keep the true time.
    void SetClockOffset(std::int64_t seconds);
    std::int64_t ClockOffset() const;
    static constexpr std::int64_t kMaxClockOffset = 366LL * 24 * 3600;

private:
    bool Flag(const std::string& key) const;

    Storage& _storage;
};

}  // namespace deepvein::backend

#include "server/webapi/GameSettings.h"

#include <nlohmann/json.hpp>

#ifndef DEEPVEIN_VERSION
#define DEEPVEIN_VERSION "0.0.0"
#endif

namespace deepvein::backend {
namespace {

constexpr const char* kVersions = "game.versions";
constexpr const char* kForceUpdate = "game.force_update";
constexpr const char* kMaintenance = "game.maintenance";

}  // namespace

const char* GameSettings::BuiltVersion() {
    return DEEPVEIN_VERSION;
}

bool GameSettings::Flag(const std::string& key) const {
    return _storage.GetSetting(key).value_or("off") == "on";
}

protocol::ServerInfo GameSettings::Info(std::int64_t serverTime) const {
    protocol::ServerInfo info;
    const auto versions = _storage.GetSetting(kVersions);
    if (!versions) {
        info.GameVersion.push_back(BuiltVersion());
    } else {
        const auto parsed = nlohmann::json::parse(*versions, nullptr, false);
        if (parsed.is_array()) {
            for (const auto& version : parsed) {
                if (version.is_string()) {
                    info.GameVersion.push_back(version.get<std::string>());
                }
            }
        }
    }
    info.ForceUpdate = Flag(kForceUpdate);
    info.EngineeringWorks = Flag(kMaintenance);
    info.ServerTime = serverTime;
    return info;
}

void GameSettings::SetVersions(const std::vector<std::string>& versions) {
    _storage.SetSetting(kVersions, nlohmann::json(versions).dump());
}

void GameSettings::SetForceUpdate(bool on) {
    _storage.SetSetting(kForceUpdate, on ? "on" : "off");
}

void GameSettings::SetMaintenance(bool on) {
    _storage.SetSetting(kMaintenance, on ? "on" : "off");
}

}  // namespace deepvein::backend

/*
 * Turns the string settings held in the store into the server information the web API answers
 * with, and writes them back. Nothing is cached here: each Info call reads the store again, so a
 * setter's change shows in the next answer. A missing or unreadable value falls back to a default
 * and raises no error.
 */
#include "server/webapi/GameSettings.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#ifndef DEEPVEIN_VERSION
#define DEEPVEIN_VERSION "0.0.0"
#endif

namespace deepvein::backend {
namespace {

constexpr const char* kVersions = "game.versions";
constexpr const char* kForceUpdate = "game.force_update";
constexpr const char* kMaintenance = "game.maintenance";
constexpr const char* kClockOffset = "game.clock_offset";

// What the admin command stored, or 0 for anything else (it checks before it stores).
std::int64_t ParseOffset(const std::optional<std::string>& stored) {
    std::int64_t seconds = 0;
    if (!stored) {
        return 0;
    }
    const auto [end, error] =
        std::from_chars(stored->data(), stored->data() + stored->size(), seconds);
    // The whole string must be one number in range: "-60" gives -60, while "60s" stops before its
    // end and gives 0, as does anything past 31622400 seconds (366 days) either way.
    if (error != std::errc{} || end != stored->data() + stored->size() ||
        seconds < -GameSettings::kMaxClockOffset || seconds > GameSettings::kMaxClockOffset) {
        return 0;
    }
    return seconds;
}

}  // namespace

const char* GameSettings::BuiltVersion() {
    return DEEPVEIN_VERSION;
}

bool GameSettings::Flag(const std::string& key) const {
    // Anything but the exact text "on" counts as off, a missing key included.
    return _storage.GetSetting(key).value_or("off") == "on";
}

protocol::ServerInfo GameSettings::Info(std::int64_t serverTime) const {
    protocol::ServerInfo info;
    const auto versions = _storage.GetSetting(kVersions);
    if (!versions) {
        info.GameVersion.push_back(BuiltVersion());
    } else {
        // With exceptions off, broken JSON comes back as a discarded value, which is no array. The
        // list then stays empty, as it does for a stored "[]"; the built version stands in only
        // when the key is absent.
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
    info.ServerTime = serverTime + ClockOffset();
    return info;
}

void GameSettings::SetVersions(const std::vector<std::string>& versions) {
    _storage.SetSetting(kVersions, nlohmann::json(versions).dump());
}

void GameSettings::SetForceUpdate(bool on) {
    _storage.SetSetting(kForceUpdate, on ? "on" : "off");
}

std::int64_t GameSettings::ClockOffset() const {
    return ParseOffset(_storage.GetSetting(kClockOffset));
}

void GameSettings::SetClockOffset(std::int64_t seconds) {
    _storage.SetSetting(kClockOffset, std::to_string(seconds));
}

void GameSettings::SetMaintenance(bool on) {
    _storage.SetSetting(kMaintenance, on ? "on" : "off");
}

}  // namespace deepvein::backend

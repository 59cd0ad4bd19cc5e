/*
 * Turns JSON text into simulation settings laid over a base, so a file needs to name only the
 * values it changes. Numbers out of range are pulled to the nearest limit, while a value of the
 * wrong type rejects the whole text with a message.
 */
#include "engine/ads/AdSimulationSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace deepvein::engine {
namespace {

constexpr double kLongestSeconds = 3600.0;

// True means the caller may go on, which includes an absent key: out then keeps its base value.
// False means a wrong type, with out untouched.
bool ReadNumber(const nlohmann::json& object, const char* key, double low, double high, double& out,
                std::string* error) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        if (error != nullptr) {
            *error = std::string("\"") + key + "\" is not a number";
        }
        return false;
    }
    // A loadFailureRate of 1.5 becomes 1.0, and a videoSeconds of 7200 becomes 3600.
    out = std::clamp(found->get<double>(), low, high);
    return true;
}

}  // namespace

AdSimulationSettings AdSimulationSettings::PlayerDefaults() {
    AdSimulationSettings settings;
    settings.loadDelaySeconds = 3.0;
    settings.videoSeconds = 5.0;
    settings.banner = true;
    return settings;
}

std::optional<AdSimulationSettings> AdSimulationSettings::FromJson(std::string_view text,
                                                                   const AdSimulationSettings& base,
                                                                   std::string* error) {
    // The false turns off parse exceptions; broken text comes back as a discarded value instead.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        if (error != nullptr) {
            *error = "not a JSON object";
        }
        return std::nullopt;
    }
    // Edits go to a copy, so a bad later key leaves the caller's base unchanged.
    AdSimulationSettings settings = base;
    // Stops at the first bad key, so the error names that one.
    if (!ReadNumber(object, "loadDelaySeconds", 0.0, kLongestSeconds, settings.loadDelaySeconds,
                    error) ||
        !ReadNumber(object, "loadFailureRate", 0.0, 1.0, settings.loadFailureRate, error) ||
        !ReadNumber(object, "showFailureRate", 0.0, 1.0, settings.showFailureRate, error) ||
        !ReadNumber(object, "videoSeconds", 0.0, kLongestSeconds, settings.videoSeconds, error)) {
        return std::nullopt;
    }
    if (const auto banner = object.find("banner"); banner != object.end()) {
        if (!banner->is_boolean()) {
            if (error != nullptr) {
                *error = "\"banner\" is not true or false";
            }
            return std::nullopt;
        }
        settings.banner = banner->get<bool>();
    }
    return settings;
}

}  // namespace deepvein::engine

/*
 * Supplies ad simulation settings through a shared future, so callers poll in the same way whether
 * the values were given directly or are being read by a worker. Reading ends in usable settings
 * each time: a file that is absent, too large or not valid gives way to the fallback.
 */
#include "engine/ads/AdSettingsSource.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/EngineLog.h"

namespace deepvein::engine {
namespace {

// Files larger than this are not settings.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

AdSimulationSettings Read(const std::filesystem::path& path, const AdSimulationSettings& fallback) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        return fallback;
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    // The limit is inclusive: 65536 bytes are read, 65537 are not. The check comes before the text
    // is loaded into memory.
    if (sizeError || size > kLargestFile) {
        EngineLog::Warning("Ad settings " + path.string() + " ignored: not a small file");
        return fallback;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (auto settings = AdSimulationSettings::FromJson(text.str(), fallback, &error)) {
        return *settings;
    }
    EngineLog::Warning("Ad settings " + path.string() + " ignored: " + error);
    return fallback;
}

}  // namespace

AdSettingsSource::AdSettingsSource(AdSimulationSettings settings) {
    std::promise<AdSimulationSettings> known;
    // Set before the future is taken, so TryGet succeeds from the first call.
    known.set_value(settings);
    _settings = known.get_future().share();
}

AdSettingsSource AdSettingsSource::ReadFile(std::filesystem::path path,
                                            AdSimulationSettings fallback) {
    AdSettingsSource source;
    // The async policy is required: a deferred task would never report ready to TryGet's zero
    // wait. Destroying the last copy of this future waits for the read to end.
    source._settings = std::async(std::launch::async, [path = std::move(path), fallback] {
                           return Read(path, fallback);
                       }).share();
    return source;
}

std::optional<AdSimulationSettings> AdSettingsSource::TryGet() const {
    if (!_settings.valid() ||
        _settings.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    return _settings.get();
}

}  // namespace deepvein::engine

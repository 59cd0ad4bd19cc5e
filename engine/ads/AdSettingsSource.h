#pragma once

#include <filesystem>
#include <future>
#include <optional>

#include "engine/ads/AdSimulationSettings.h"

namespace deepvein::engine {

// The simulated SDK's settings, known now or still being read from their file on a worker thread,
// so the main thread never waits for the disk.
class AdSettingsSource {
public:
    // The unit-test defaults.
    AdSettingsSource() : AdSettingsSource(AdSimulationSettings{}) {}
    AdSettingsSource(AdSimulationSettings settings);  // NOLINT: implicit, settings known now

    // Reads `path` (a JSON object, see AdSimulationSettings::FromJson) over `fallback`; a missing
    // or broken file gives `fallback`, a broken one with a warning in the log.
    static AdSettingsSource ReadFile(std::filesystem::path path, AdSimulationSettings fallback);

    // The settings once they are there; never waits.
    std::optional<AdSimulationSettings> TryGet() const;

private:
    std::shared_future<AdSimulationSettings> _settings;
};

}  // namespace deepvein::engine

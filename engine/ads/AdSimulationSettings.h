#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deepvein::engine {

// How the simulated ad SDK behaves. The defaults suit unit tests: videos load at once and never
// fail, no banner. Players and the driver get theirs from a settings file (see FromJson).
struct AdSimulationSettings {
    double loadDelaySeconds = 0.0;  // from a start, show or failure to the next "loaded"
    double loadFailureRate = 0.0;   // 0..1: a load ends in "failed to load" instead
    double showFailureRate = 0.0;   // 0..1: a show ends in "failed to show" instead
    double videoSeconds = 5.0;      // the countdown of a shown video
    bool banner = false;            // whether the banner strip loads and shows

    // What a player gets without a settings file.
    static AdSimulationSettings PlayerDefaults();
    // Reads a JSON object with any of the keys "loadDelaySeconds", "loadFailureRate",
    // "showFailureRate", "videoSeconds", "banner" over `base`; rates are clamped to 0..1 and
    // times to 0..3600. Answers nothing with `error` set when the text is not such an object.
    static std::optional<AdSimulationSettings> FromJson(std::string_view text,
                                                        const AdSimulationSettings& base,
                                                        std::string* error = nullptr);
};

}  // namespace deepvein::engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace deepvein::engine {

// A sound: its asset id, its length, and the WAV data the window backend decodes and plays
// (clips made by WavClip carry it; a clip without data is only timed, never heard).
struct AudioClip {
    std::string id;
    double lengthSeconds = 0.0;
    std::shared_ptr<const std::vector<std::uint8_t>> wav;
};

}  // namespace deepvein::engine

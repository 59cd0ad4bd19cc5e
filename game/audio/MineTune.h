#pragma once

#include <cstdint>
#include <vector>

namespace deepvein {

// The background tune: eight calm bars in A minor (Am F C G Am F G E) for pad, plucked bass and
// a music-box melody, at 90 beats a minute. Every note has faded out by the last sample and
// the first rises from silence, so the clip loops without a seam.
struct MineTune {
    static constexpr double kBeatsPerMinute = 90.0;
    static constexpr int kBars = 8;
    static constexpr int kBeatsPerBar = 4;

    static double Seconds() { return kBars * kBeatsPerBar * 60.0 / kBeatsPerMinute; }
    static std::vector<std::uint8_t> Render();
};

}  // namespace deepvein

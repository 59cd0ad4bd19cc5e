#pragma once

#include <cstdint>
#include <vector>

namespace deepvein::engine {

// Plays PCM faster or slower by resampling it: pitch 2 gives half as many frames (an octave up),
// pitch 0.5 twice as many. Linear interpolation, interleaved 16-bit frames of `channels`.
std::vector<std::int16_t> ResamplePcm(const std::vector<std::int16_t>& frames, int channels,
                                      double pitch);

}  // namespace deepvein::engine

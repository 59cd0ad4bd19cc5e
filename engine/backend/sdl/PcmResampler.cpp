/*
 * Resamples interleaved 16-bit PCM by walking the input in steps of `pitch` frames and blending
 * the two neighbouring frames, each channel separately.
 */
#include "engine/backend/sdl/PcmResampler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace deepvein::engine {

std::vector<std::int16_t> ResamplePcm(const std::vector<std::int16_t>& frames, int channels,
                                      double pitch) {
    assert(channels > 0 && pitch > 0.0);
    const std::size_t width = static_cast<std::size_t>(channels);
    const std::size_t in = frames.size() / width;
    if (in == 0) {
        return {};
    }
    // Rounded up so a partial last step still gets a frame: 3 frames at pitch 2 give ceil(1.5) =
    // 2, read at positions 0 and 2.
    const auto out = static_cast<std::size_t>(std::ceil(static_cast<double>(in) / pitch));
    std::vector<std::int16_t> result(out * width);
    for (std::size_t i = 0; i < out; ++i) {
        const double at = static_cast<double>(i) * pitch;
        const auto left = static_cast<std::size_t>(at);
        // Past the last frame there is no right neighbour, so the last one is blended with itself.
        const std::size_t right = left + 1 < in ? left + 1 : in - 1;
        const double t = at - static_cast<double>(left);
        for (std::size_t c = 0; c < width; ++c) {
            const double a = frames[std::min(left, in - 1) * width + c];
            const double b = frames[right * width + c];
            result[i * width + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return result;
}

}  // namespace deepvein::engine

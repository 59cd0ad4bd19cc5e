#pragma once

// Request latencies of one run, summarised the way the speed table quotes them.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace deepvein::backend::bench {

struct Percentiles {
    double MedianMs = 0.0;
    double P99Ms = 0.0;
};

inline double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Nearest-rank percentiles; `samples` (in milliseconds) is sorted in place.
inline Percentiles Summarise(std::vector<double>& samples) {
    if (samples.empty()) {
        return {};
    }
    std::sort(samples.begin(), samples.end());
    auto at = [&](double fraction) {
        const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size()));
        return samples[std::min(rank, samples.size() - 1)];
    };
    return {at(0.50), at(0.99)};
}

}  // namespace deepvein::backend::bench

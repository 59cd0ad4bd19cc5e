#pragma once

// Request counters and latency histograms per route, rendered in the Prometheus text format for
// /metrics. Labels are route patterns and status codes only: no identifiers or addresses.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace deepvein::backend {

class Metrics {
public:
    void Record(const std::string& method, const std::string& route, int status,
                std::chrono::nanoseconds duration);

    std::string RenderPrometheus() const;

private:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    struct Latency {
        std::array<std::uint64_t, kBuckets.size()> Counts{};
        std::uint64_t Total = 0;
        double Sum = 0.0;
    };

    mutable std::mutex _mutex;
    std::map<std::tuple<std::string, std::string, int>, std::uint64_t> _requests;
    std::map<std::pair<std::string, std::string>, std::uint64_t> _errors;  // route, "4xx"/"5xx"
    std::map<std::string, Latency> _latencies;
};

}  // namespace deepvein::backend

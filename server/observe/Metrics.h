#pragma once

// Request counters and latency histograms per route, rendered in the Prometheus text format for
// /metrics. Labels are route patterns and status codes only: no identifiers or addresses.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace deepvein::backend {

class Metrics {
public:
    void Record(std::string_view method, std::string_view route, int status,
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

    // Everything of one route; looked up by views, so recording allocates nothing once seen.
    struct Route {
        std::map<std::string, std::map<int, std::uint64_t>, std::less<>> Requests;  // by method
        std::uint64_t ClientErrors = 0;
        std::uint64_t ServerErrors = 0;
        Latency Durations;
    };

    mutable std::mutex _mutex;
    std::map<std::string, Route, std::less<>> _routes;
};

}  // namespace deepvein::backend

#include "server/observe/Metrics.h"

#include <fmt/format.h>

namespace deepvein::backend {

void Metrics::Record(const std::string& method, const std::string& route, int status,
                     std::chrono::nanoseconds duration) {
    const double seconds = std::chrono::duration<double>(duration).count();
    std::lock_guard lock(_mutex);
    ++_requests[{method, route, status}];
    if (status >= 400) {
        ++_errors[{route, status >= 500 ? "5xx" : "4xx"}];
    }
    Latency& latency = _latencies[route];
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) {
            ++latency.Counts[i];
        }
    }
    ++latency.Total;
    latency.Sum += seconds;
}

std::string Metrics::RenderPrometheus() const {
    std::lock_guard lock(_mutex);
    std::string out;
    out += "# HELP deepvein_http_requests_total HTTP requests answered.\n";
    out += "# TYPE deepvein_http_requests_total counter\n";
    for (const auto& [key, count] : _requests) {
        const auto& [method, route, status] = key;
        out += fmt::format(
            "deepvein_http_requests_total{{method=\"{}\",route=\"{}\",status=\"{}\"}} {}\n", method,
            route, status, count);
    }
    out += "# HELP deepvein_http_errors_total HTTP requests answered with an error status.\n";
    out += "# TYPE deepvein_http_errors_total counter\n";
    for (const auto& [key, count] : _errors) {
        out += fmt::format("deepvein_http_errors_total{{route=\"{}\",class=\"{}\"}} {}\n",
                           key.first, key.second, count);
    }
    out += "# HELP deepvein_http_request_duration_seconds Time from request to answer.\n";
    out += "# TYPE deepvein_http_request_duration_seconds histogram\n";
    for (const auto& [route, latency] : _latencies) {
        for (std::size_t i = 0; i < kBuckets.size(); ++i) {
            out += fmt::format(
                "deepvein_http_request_duration_seconds_bucket{{route=\"{}\",le=\"{}\"}} {}\n",
                route, kBuckets[i], latency.Counts[i]);
        }
        out += fmt::format(
            "deepvein_http_request_duration_seconds_bucket{{route=\"{}\",le=\"+Inf\"}} {}\n", route,
            latency.Total);
        out += fmt::format("deepvein_http_request_duration_seconds_sum{{route=\"{}\"}} {}\n", route,
                           latency.Sum);
        out += fmt::format("deepvein_http_request_duration_seconds_count{{route=\"{}\"}} {}\n",
                           route, latency.Total);
    }
    return out;
}

}  // namespace deepvein::backend

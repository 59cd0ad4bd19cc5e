/*
 * Record folds each answered request into its route's counters and latency histogram, and
 * RenderPrometheus writes the running totals out as text. Both hold the same mutex while they use
 * the map, so a scrape never sees a request half recorded, and recording waits while a scrape
 * renders. The maps are ordered, which keeps the series in a stable order between scrapes.
 */
#include "server/observe/Metrics.h"

#include <fmt/format.h>

namespace deepvein::backend {

void Metrics::Record(std::string_view method, std::string_view route, int status,
                     std::chrono::nanoseconds duration) {
    const double seconds = std::chrono::duration<double>(duration).count();
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    if (found == _routes.end()) {
        found = _routes.emplace(std::string(route), Route{}).first;
    }
    Route& counts = found->second;
    auto byMethod = counts.Requests.find(method);
    if (byMethod == counts.Requests.end()) {
        byMethod =
            counts.Requests.emplace(std::string(method), std::map<int, std::uint64_t>{}).first;
    }
    // A status not seen before starts at zero here, so this one step both creates and raises its
    // count.
    ++byMethod->second[status];
    if (status >= 500) {
        ++counts.ServerErrors;
    } else if (status >= 400) {
        ++counts.ClientErrors;
    }
    Latency& latency = counts.Durations;
    // Buckets are cumulative, as Prometheus expects: a request raises each bucket whose bound it
    // does not exceed. One of 0.03 s raises the six from 0.05 to 2.5, while one of 3 s raises none
    // and shows only in Total and Sum.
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
    for (const auto& [route, counts] : _routes) {
        for (const auto& [method, statuses] : counts.Requests) {
            for (const auto& [status, count] : statuses) {
                out += fmt::format(
                    "deepvein_http_requests_total{{method=\"{}\",route=\"{}\",status=\"{}\"}} {}\n",
                    method, route, status, count);
            }
        }
    }
    out += "# HELP deepvein_http_errors_total HTTP requests answered with an error status.\n";
    out += "# TYPE deepvein_http_errors_total counter\n";
    for (const auto& [route, counts] : _routes) {
        for (const auto& [kind, count] :
             {std::pair{"4xx", counts.ClientErrors}, std::pair{"5xx", counts.ServerErrors}}) {
            // A class without errors gets no line, so its series first appears with the route's
            // first such error.
            if (count != 0) {
                out += fmt::format("deepvein_http_errors_total{{route=\"{}\",class=\"{}\"}} {}\n",
                                   route, kind, count);
            }
        }
    }
    out += "# HELP deepvein_http_request_duration_seconds Time from request to answer.\n";
    out += "# TYPE deepvein_http_request_duration_seconds histogram\n";
    for (const auto& [route, counts] : _routes) {
        const Latency& latency = counts.Durations;
        for (std::size_t i = 0; i < kBuckets.size(); ++i) {
            // Record already made these counts cumulative, so they are written as they stand;
            // summing them here would count requests twice.
            out += fmt::format(
                "deepvein_http_request_duration_seconds_bucket{{route=\"{}\",le=\"{}\"}} {}\n",
                route, kBuckets[i], latency.Counts[i]);
        }
        // The +Inf bucket has to equal the histogram's count, so both come from Total, which also
        // holds requests slower than the last bound.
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

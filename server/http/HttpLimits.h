#pragma once

// Bounds on what one client may cost the server: sizes, deadlines and connection reuse, so a slow
// or hostile client cannot hold threads, memory or sockets.

#include <chrono>
#include <cstddef>

namespace deepvein::backend {

struct HttpLimits {
    std::size_t MaxHeaderBytes = 16 * 1024;
    // The largest body of any route: a player document of 256 KiB.
    std::size_t MaxBodyBytes = 256 * 1024;
    // From accepting a connection (or finishing the previous answer) to the end of the headers.
    std::chrono::milliseconds HeaderTimeout{10'000};
    // Reading the body once the headers are in.
    std::chrono::milliseconds BodyTimeout{20'000};
    // From the first byte of a request to the end of its body, whatever the pieces took.
    std::chrono::milliseconds RequestTimeout{30'000};
    std::chrono::milliseconds WriteTimeout{20'000};
    std::size_t MaxRequestsPerConnection = 1000;
    std::size_t MaxConnections = 4096;
};

}  // namespace deepvein::backend

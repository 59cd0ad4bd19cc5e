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
    // Fitted at start to the open-file limit (raised towards its hard limit where allowed).
    std::size_t MaxConnections = 4096;
    // Far below MaxConnections, so one address cannot take the server from everyone else. A
    // trusted proxy's connections are not counted as its own: each request on one counts for
    // the client behind it while it is served.
    std::size_t MaxConnectionsPerAddress = 256;
};

}  // namespace deepvein::backend

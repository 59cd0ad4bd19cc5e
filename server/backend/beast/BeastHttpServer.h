#pragma once

// HTTP/1.1 transport on Boost.Beast and Asio, the only place the server includes them.
// Supports: asynchronous reads and writes on a pool of I/O threads, handlers run on a separate
// worker pool unless the service answers a request at once (HttpService::HandleInline); header and
// body size limits; header, body, whole-request and write deadlines; keep-alive with a cap on
// requests per connection and on open connections; "Expect: 100-continue". Refuses chunked bodies
// (411), encoded bodies (415), oversized headers (431) and bodies (413) without calling the
// service. No TLS: run it behind a terminating proxy.

#include <cstdint>
#include <memory>
#include <string>

#include "server/http/HttpLimits.h"
#include "server/http/HttpService.h"

namespace deepvein::backend {

class BeastHttpServer {
public:
    // `service` must outlive Stop().
    BeastHttpServer(HttpService& service, HttpLimits limits);
    ~BeastHttpServer();
    BeastHttpServer(const BeastHttpServer&) = delete;
    BeastHttpServer& operator=(const BeastHttpServer&) = delete;

    // Binds host:port (port 0 picks a free one) and starts serving with `threads` workers and a
    // quarter as many I/O threads (at least one). False with `error` filled when the address cannot
    // be bound.
    bool Start(const std::string& host, std::uint16_t port, unsigned threads, std::string& error);

    // Stops accepting, drops open connections and waits for running handlers. Idempotent.
    void Stop();

    std::uint16_t Port() const;

    // The transport's internals, named here only so its connections can reach them.
    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace deepvein::backend

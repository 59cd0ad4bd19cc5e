#pragma once

// HTTP/1.1 transport on Boost.Beast and Asio, the only place the server includes them.
// Supports: one event loop per I/O thread, each connection kept on one loop; handlers on a
// separate worker pool unless the service answers a request itself (HttpService::HandleInline),
// at once or later from its own threads; header and body size limits; header, body,
// whole-request and write deadlines (a body past its deadline is answered 408); keep-alive with a
// cap on requests per connection; caps on open connections, in all and per client address, the
// client address behind trusted proxies taken from X-Forwarded-For; backing off when out of file
// descriptors; "Expect: 100-continue". Refuses chunked bodies (411), encoded bodies (415),
// oversized headers (431) and bodies (413) without calling the service. No TLS: run it behind a
// terminating proxy.

#include <cstdint>
#include <memory>
#include <string>

#include "server/http/HttpLimits.h"
#include "server/http/HttpService.h"
#include "server/http/TrustedProxies.h"

namespace deepvein::backend {

class BeastHttpServer {
public:
    // `service` must outlive Stop().
    BeastHttpServer(HttpService& service, HttpLimits limits, TrustedProxies proxies);
    ~BeastHttpServer();
    BeastHttpServer(const BeastHttpServer&) = delete;
    BeastHttpServer& operator=(const BeastHttpServer&) = delete;

    // Binds host:port (port 0 picks a free one) and starts serving with `threads` workers and a
    // quarter as many I/O threads (at least one). Throws std::runtime_error naming the address when
    // it cannot be bound.
    void Start(const std::string& host, std::uint16_t port, unsigned threads);

    // Stops accepting, drops open connections and waits for running handlers. Idempotent.
    void Stop();

    std::uint16_t Port() const;

    // How many accepts have failed for want of descriptors or memory since the start: each one
    // pauses accepting a little longer, so a long shortage costs a few failures a second.
    std::uint64_t AcceptFailures() const;

    // The transport's internals, named here only so its connections can reach them.
    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace deepvein::backend

#pragma once

// What a transport hands requests to: the whole service behind one call, plus a report of the
// requests the transport refused itself (too large, chunked, malformed) so they are counted too.

#include <functional>
#include <string_view>

#include "server/http/HttpMessage.h"

namespace deepvein::backend {

// Gives a request its answer. Called once, from any thread; cheap to copy.
using Respond = std::function<void(HttpResponse)>;

class HttpService {
public:
    virtual ~HttpService() = default;

    // Called on a worker thread, possibly many at once, for the requests HandleInline left.
    virtual HttpResponse Handle(const HttpRequest& request) = 0;

    // Called first, on an I/O thread, and must not wait. Either takes the request and answers
    // it through `respond`, at once or later from another thread (a sign-in waits for its
    // password hash), and returns true; or returns false without calling `respond`, and Handle
    // gets the request on a worker. `request` lives only for the call.
    virtual bool HandleInline(const HttpRequest& request, const Respond& respond) = 0;

    // The transport answered `status` without calling Handle; `request` holds what was read.
    virtual void Refused(const HttpRequest& request, int status, std::string_view reason) = 0;

    // The transport's own trouble (out of descriptors, a connection cap lowered to fit), for the
    // server's log.
    virtual void Warn(std::string_view message) = 0;
};

}  // namespace deepvein::backend

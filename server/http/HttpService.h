#pragma once

// What a transport hands requests to: the whole service behind one call, plus a report of the
// requests the transport refused itself (too large, chunked, malformed) so they are counted too.

#include <optional>
#include <string_view>

#include "server/http/HttpMessage.h"

namespace deepvein::backend {

class HttpService {
public:
    virtual ~HttpService() = default;

    // Called on a worker thread, possibly many at once.
    virtual HttpResponse Handle(const HttpRequest& request) = 0;

    // Called first, on an I/O thread: the answer when it can be given without waiting on
    // anything (the request's route never blocks), or nothing, and Handle gets the request.
    virtual std::optional<HttpResponse> HandleInline(const HttpRequest& request) = 0;

    // The transport answered `status` without calling Handle; `request` holds what was read.
    virtual void Refused(const HttpRequest& request, int status, std::string_view reason) = 0;
};

}  // namespace deepvein::backend

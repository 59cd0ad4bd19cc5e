#pragma once

// What a transport hands requests to: the whole service behind one call, plus a report of the
// requests the transport refused itself (too large, chunked, malformed) so they are counted too.

#include <string_view>

#include "server/http/HttpMessage.h"

namespace deepvein::server {

class HttpService {
public:
    virtual ~HttpService() = default;

    // Called on a worker thread, possibly many at once.
    virtual HttpResponse Handle(const HttpRequest& request) = 0;

    // The transport answered `status` without calling Handle; `request` holds what was read.
    virtual void Refused(const HttpRequest& request, int status, std::string_view reason) = 0;
};

}  // namespace deepvein::server

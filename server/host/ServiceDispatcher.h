#pragma once

// The service as the transport sees it: routes each request, turns failures into JSON errors
// (a storage outage is 503, anything unexpected 500, never a dropped connection), and counts and
// logs every answer by its route pattern.

#include <chrono>

#include "server/http/HttpService.h"
#include "server/http/Router.h"
#include "server/observe/AccessLog.h"
#include "server/observe/Metrics.h"

namespace deepvein::backend {

class ServiceDispatcher : public HttpService {
public:
    ServiceDispatcher(Router& router, Metrics& metrics, AccessLog& log)
        : _router(router), _metrics(metrics), _log(log) {}

    HttpResponse Handle(const HttpRequest& request) override;
    // Unknown routes and routes added as RouteWork::NeverBlocks.
    std::optional<HttpResponse> HandleInline(const HttpRequest& request) override;
    void Refused(const HttpRequest& request, int status, std::string_view reason) override;

private:
    HttpResponse Route(const HttpRequest& request, const Router::Match& match);
    HttpResponse Answer(const HttpRequest& request, const Router::Match& match,
                        std::chrono::steady_clock::time_point start);

    Router& _router;
    Metrics& _metrics;
    AccessLog& _log;
};

}  // namespace deepvein::backend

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
    // Unknown routes and routes added as RouteWork::NeverBlocks or RouteWork::Deferred.
    bool HandleInline(const HttpRequest& request, const Respond& respond) override;
    void Refused(const HttpRequest& request, int status, std::string_view reason) override;
    void Warn(std::string_view message) override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    HttpResponse Route(const HttpRequest& request, const Router::Match& match);
    void Record(std::string_view method, std::string_view pattern, int status, TimePoint start);

    Router& _router;
    Metrics& _metrics;
    AccessLog& _log;
};

}  // namespace deepvein::backend

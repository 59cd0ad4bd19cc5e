#include "server/host/ServiceDispatcher.h"

#include <chrono>

#include "server/http/JsonAnswer.h"
#include "server/observe/ServerLog.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

HttpResponse ServiceDispatcher::Route(const HttpRequest& request, const Router::Match& match) {
    if (match.Handler == nullptr) {
        if (match.AllowedMethods.empty()) {
            return JsonError(404, "no such route");
        }
        HttpResponse response = JsonError(405, "method not allowed");
        std::string allow;
        for (const std::string& method : match.AllowedMethods) {
            allow += (allow.empty() ? "" : ", ") + method;
        }
        response.Headers.emplace_back("Allow", allow);
        return response;
    }
    try {
        return (*match.Handler)(request, match.Params);
    } catch (const StorageError& error) {
        ServerLog::Error(std::string("storage failure on ") + match.Pattern + ": " + error.what());
        return JsonError(503, "storage unavailable; try again");
    } catch (const std::exception& error) {
        ServerLog::Error(std::string("failure on ") + match.Pattern + ": " + error.what());
        return JsonError(500, "internal error");
    }
}

HttpResponse ServiceDispatcher::Handle(const HttpRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    return Answer(request, _router.Find(request.Method, request.Path), start);
}

std::optional<HttpResponse> ServiceDispatcher::HandleInline(const HttpRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    const Router::Match match = _router.Find(request.Method, request.Path);
    if (match.Handler != nullptr && match.Work != RouteWork::NeverBlocks) {
        return std::nullopt;
    }
    return Answer(request, match, start);
}

HttpResponse ServiceDispatcher::Answer(const HttpRequest& request, const Router::Match& match,
                                       std::chrono::steady_clock::time_point start) {
    HttpResponse response = Route(request, match);
    const auto duration = std::chrono::steady_clock::now() - start;
    _metrics.Record(request.Method, match.Pattern, response.Status, duration);
    _log.Write(request.Method, match.Pattern, response.Status, duration);
    return response;
}

void ServiceDispatcher::Refused(const HttpRequest& request, int status, std::string_view) {
    const std::string method = request.Method.empty() ? "-" : request.Method;
    const std::string pattern =
        request.Path.empty() ? "unmatched" : _router.Find(request.Method, request.Path).Pattern;
    _metrics.Record(method, pattern, status, std::chrono::nanoseconds(0));
    _log.Write(method, pattern, status, std::chrono::nanoseconds(0));
}

}  // namespace deepvein::backend

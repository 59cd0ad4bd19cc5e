/*
 * Finds the route for each request, runs its handler under a guard that turns exceptions into JSON
 * errors, and records the outcome. HandleInline takes what can be answered without blocking, plus
 * deferred routes, which answer later through a callback; it returns false for the rest, which
 * Handle runs to the end on the calling thread. Both paths time the request from before the route
 * lookup.
 */
#include "server/host/ServiceDispatcher.h"

#include <optional>

#include "server/http/JsonAnswer.h"
#include "server/observe/ServerLog.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {
namespace {

// What `answer` gives, or the JSON error of what it threw.
template <class Answer>
auto Guarded(std::string_view pattern, Answer&& answer) -> decltype(answer()) {
    // The result has the callable's own type, so an error response also converts to the optional
    // used for deferred routes.
    try {
        return answer();
    } catch (const StorageError& error) {
        ServerLog::Error("storage failure on " + std::string(pattern) + ": " + error.what());
        // Mostly a database that is away for a moment (a failover): come back soon.
        HttpResponse response = JsonError(503, "storage unavailable; try again");
        response.Headers.emplace_back("Retry-After", "1");
        return response;
    } catch (const std::exception& error) {
        ServerLog::Error("failure on " + std::string(pattern) + ": " + error.what());
        return JsonError(500, "internal error");
    }
}

}  // namespace

HttpResponse ServiceDispatcher::Route(const HttpRequest& request, const Router::Match& match) {
    if (!match.Found()) {
        // No allowed methods means the path itself is unknown; otherwise only the method was
        // wrong, and the 405 lists the right ones, such as "GET, POST".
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
    return Guarded(match.Pattern, [&] { return (*match.Handler)(request, match.Params); });
}

HttpResponse ServiceDispatcher::Handle(const HttpRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    const Router::Match match = _router.Find(request.Method, request.Path);
    HttpResponse response = Route(request, match);
    Record(request.Method, match.Pattern, response.Status, start);
    return response;
}

// True means the answer was given or will come through `respond`. False means nothing was answered
// or recorded, so a following Handle counts the request just once.
bool ServiceDispatcher::HandleInline(const HttpRequest& request, const Respond& respond) {
    const auto start = std::chrono::steady_clock::now();
    Router::Match match = _router.Find(request.Method, request.Path);
    if (match.Work == RouteWork::Deferred) {
        // Counted when answered, from whichever thread that is; the request is gone by then.
        const std::string_view pattern = match.Pattern;
        // Method and `respond` are copied because the answer may outlive the request. The pattern
        // is only a view, so the text behind it must outlive the answer.
        Respond counted = [this, method = request.Method, pattern, start,
                           respond](HttpResponse response) {
            Record(method, pattern, response.Status, start);
            respond(std::move(response));
        };
        auto failure = Guarded(pattern, [&]() -> std::optional<HttpResponse> {
            (*match.Deferred)(request, match.Params, counted);
            return std::nullopt;
        });
        // Empty means the handler accepted the job and answers through `counted`. A value means it
        // threw, and the error is sent here, so a handler must not throw once it has answered.
        if (failure) {
            counted(std::move(*failure));
        }
        return true;
    }
    // Unmatched requests go on to be answered here, since a 404 or 405 runs no handler.
    if (match.Found() && match.Work != RouteWork::NeverBlocks) {
        return false;
    }
    HttpResponse response = Route(request, match);
    Record(request.Method, match.Pattern, response.Status, start);
    respond(std::move(response));
    return true;
}

void ServiceDispatcher::Record(std::string_view method, std::string_view pattern, int status,
                               TimePoint start) {
    const auto duration = std::chrono::steady_clock::now() - start;
    _metrics.Record(method, pattern, status, duration);
    _log.Write(method, pattern, status, duration);
}

// Method or path may be empty here, giving "-" and "unmatched" as labels. The duration is zero
// because no handler ran.
void ServiceDispatcher::Refused(const HttpRequest& request, int status, std::string_view) {
    const std::string_view method =
        request.Method.empty() ? std::string_view("-") : std::string_view(request.Method);
    const std::string_view pattern =
        request.Path.empty() ? "unmatched" : _router.Find(request.Method, request.Path).Pattern;
    _metrics.Record(method, pattern, status, std::chrono::nanoseconds(0));
    _log.Write(method, pattern, status, std::chrono::nanoseconds(0));
}

void ServiceDispatcher::Warn(std::string_view message) {
    ServerLog::Warning(message);
}

}  // namespace deepvein::backend

#pragma once

// Maps a method and a path onto a handler. Patterns are literal segments and whole-segment
// parameters ("/db/v1/players/{uid}"); the pattern text names the route in logs and metrics,
// so no identifier from a path ever reaches them.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/HttpMessage.h"
#include "server/http/HttpService.h"

namespace deepvein::backend {

// The parameters a matched pattern captured, percent-decoded.
using RouteParams = std::map<std::string, std::string>;
using RouteHandler = std::function<HttpResponse(const HttpRequest&, const RouteParams&)>;
// Starts the answer and gives it to `respond` later, from any thread; must not wait. The
// request and parameters live only for the call.
using DeferredHandler =
    std::function<void(const HttpRequest&, const RouteParams&, const Respond& respond)>;

// Where a handler runs. MayBlock (storage): on a worker. NeverBlocks: straight on the
// transport's I/O thread, saving two thread hand-offs per request. Deferred: started on the I/O
// thread, which hands the work to threads of the route's own (password hashing).
enum class RouteWork { MayBlock, NeverBlocks, Deferred };

class Router {
public:
    void Add(std::string method, std::string pattern, RouteHandler handler,
             RouteWork work = RouteWork::MayBlock);
    void AddDeferred(std::string method, std::string pattern, DeferredHandler handler);

    struct Match {
        // The route's pattern, or "unmatched" when no route has this path. Lives as long as
        // the router.
        std::string_view Pattern = "unmatched";
        // Both null: 404, or 405 when AllowedMethods is set. Deferred is set for
        // RouteWork::Deferred, Handler otherwise.
        const RouteHandler* Handler = nullptr;
        const DeferredHandler* Deferred = nullptr;
        RouteParams Params;
        std::vector<std::string> AllowedMethods;
        RouteWork Work = RouteWork::MayBlock;

        bool Found() const { return Handler != nullptr || Deferred != nullptr; }
    };

    Match Find(std::string_view method, std::string_view path) const;

private:
    struct Route {
        std::string Method;
        std::string Pattern;
        std::vector<std::string> Segments;
        RouteHandler Handler;
        DeferredHandler Deferred;
        RouteWork Work = RouteWork::MayBlock;
    };

    void AddRoute(Route route);

    std::vector<Route> _routes;
    std::size_t _mostSegments = 0;
};

// "/a/b%20c" → {"a", "b c"}; nothing when a segment has a bad escape or decodes to a '/'.
bool SplitPath(const std::string& path, std::vector<std::string>& segments);

// Percent-decoding of one component; '+' stays '+' unless `plusIsSpace`.
bool PercentDecode(std::string_view text, std::string& out, bool plusIsSpace);

}  // namespace deepvein::backend

#pragma once

// Maps a method and a path onto a handler. Patterns are literal segments and whole-segment
// parameters ("/db/v1/players/{uid}"); the pattern text names the route in logs and metrics,
// so no identifier from a path ever reaches them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/http/HttpMessage.h"

namespace deepvein::backend {

// The parameters a matched pattern captured, percent-decoded.
using RouteParams = std::map<std::string, std::string>;
using RouteHandler = std::function<HttpResponse(const HttpRequest&, const RouteParams&)>;

// Whether a handler may wait (on storage, password hashing): such handlers run on a worker, the
// others straight on the transport's I/O thread, saving two thread hand-offs per request.
enum class RouteWork { MayBlock, NeverBlocks };

class Router {
public:
    void Add(std::string method, std::string pattern, RouteHandler handler,
             RouteWork work = RouteWork::MayBlock);

    struct Match {
        // The route's pattern, or "unmatched" when no route has this path.
        std::string Pattern = "unmatched";
        const RouteHandler* Handler = nullptr;  // null: 404, or 405 when AllowedMethods is set
        RouteParams Params;
        std::vector<std::string> AllowedMethods;
        RouteWork Work = RouteWork::MayBlock;
    };

    Match Find(const std::string& method, const std::string& path) const;

private:
    struct Route {
        std::string Method;
        std::string Pattern;
        std::vector<std::string> Segments;
        RouteHandler Handler;
        RouteWork Work = RouteWork::MayBlock;
    };

    static bool MatchSegments(const Route& route, const std::vector<std::string>& segments,
                              RouteParams& params);

    std::vector<Route> _routes;
};

// "/a/b%20c" → {"a", "b c"}; nothing when a segment has a bad escape or decodes to a '/'.
bool SplitPath(const std::string& path, std::vector<std::string>& segments);

// Percent-decoding of one component; '+' stays '+' unless `plusIsSpace`.
bool PercentDecode(const std::string& text, std::string& out, bool plusIsSpace);

}  // namespace deepvein::backend

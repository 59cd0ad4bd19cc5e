/*
 * Keeps the routes in the order they were added and gives a request to the first whose segments
 * and method both fit. Patterns are split once, on adding, by SplitPath; request paths are split
 * on each lookup by PathSegments, which avoids most allocation, so the two have to cut and decode
 * alike. A Match points into the stored routes, and adding one may move them, so the routes belong
 * in place before the first Find.
 */
#include "server/http/Router.h"

#include <array>
#include <utility>

namespace deepvein::backend {
namespace {

// No route has more segments than this; longer paths are unmatched without a look.
constexpr std::size_t kMaxSegments = 16;

// -1 marks a character that is no hex digit, which PercentDecode turns into a failure.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Longer than two characters, so "{}" has no name and counts as a literal segment.
bool IsParameter(std::string_view segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

// The path's segments, decoded into `storage` only where they hold an escape, so the usual
// path costs no allocation. False as SplitPath is, or past kMaxSegments.
bool PathSegments(std::string_view path, std::array<std::string_view, kMaxSegments>& segments,
                  std::array<std::string, kMaxSegments>& storage, std::size_t& count) {
    count = 0;
    if (path.empty() || path.front() != '/') {
        return false;
    }
    std::size_t start = 1;
    // The <= lets a trailing slash yield one last empty segment: "/a/" gives "a" and "", so it is
    // a different path from "/a".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (count == kMaxSegments) {
            return false;
        }
        std::string_view segment = path.substr(start, end - start);
        if (segment.find('%') != std::string_view::npos) {
            std::string& decoded = storage[count];
            // A decoded '/' is refused, so "%2F" cannot slip a separator into a parameter. The
            // segment then views `storage`, which the caller must keep alive as long as
            // `segments`.
            if (!PercentDecode(segment, decoded, false) || decoded.find('/') != std::string::npos) {
                return false;
            }
            segment = decoded;
        }
        segments[count++] = segment;
        start = end + 1;
    }
    return true;
}

}  // namespace

// `out` is cleared before `text` is read, so `text` must not view it; after a failure it holds the
// part decoded so far.
bool PercentDecode(std::string_view text, std::string& out, bool plusIsSpace) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%4" has size 2 and fails, while "%41" gives 4 * 16 + 1 =
            // 65, 'A'.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return true;
}

bool SplitPath(const std::string& path, std::vector<std::string>& segments) {
    segments.clear();
    if (path.empty() || path.front() != '/') {
        return false;
    }
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string decoded;
        if (!PercentDecode(std::string_view(path).substr(start, end - start), decoded, false) ||
            decoded.find('/') != std::string::npos) {
            return false;
        }
        segments.push_back(std::move(decoded));
        start = end + 1;
    }
    return true;
}

void Router::Add(std::string method, std::string pattern, RouteHandler handler, RouteWork work) {
    // Deferred routes take a DeferredHandler (AddDeferred).
    work = work == RouteWork::Deferred ? RouteWork::MayBlock : work;
    AddRoute({std::move(method), std::move(pattern), {}, std::move(handler), {}, work});
}

void Router::AddDeferred(std::string method, std::string pattern, DeferredHandler handler) {
    AddRoute(
        {std::move(method), std::move(pattern), {}, {}, std::move(handler), RouteWork::Deferred});
}

void Router::AddRoute(Route route) {
    // Patterns are ours and never percent-encoded.
    [[maybe_unused]] const bool ok = SplitPath(route.Pattern, route.Segments);
    // Lets Find turn away a path longer than any route before it compares segments.
    _mostSegments = std::max(_mostSegments, route.Segments.size());
    _routes.push_back(std::move(route));
}

Router::Match Router::Find(std::string_view method, std::string_view path) const {
    Match match;
    std::array<std::string_view, kMaxSegments> segments;
    std::array<std::string, kMaxSegments> storage;
    std::size_t count = 0;
    if (!PathSegments(path, segments, storage, count) || count > _mostSegments) {
        return match;
    }
    for (const Route& route : _routes) {
        if (route.Segments.size() != count) {
            continue;
        }
        bool matches = true;
        for (std::size_t i = 0; i < count && matches; ++i) {
            const std::string& expected = route.Segments[i];
            // A parameter takes any segment but an empty one, so "/db/v1/players/" does not match
            // "/db/v1/players/{uid}".
            matches = IsParameter(expected) ? !segments[i].empty() : expected == segments[i];
        }
        if (!matches) {
            continue;
        }
        match.Pattern = route.Pattern;
        // The path fits but the method does not: the method is noted for a 405 and the search goes
        // on, since a later route may have the same path. A hit below clears the list.
        if (route.Method != method) {
            match.AllowedMethods.push_back(route.Method);
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (IsParameter(route.Segments[i])) {
                const std::string& name = route.Segments[i];
                // Strips the braces: "{uid}" has size 5, so substr(1, 3) gives "uid".
                match.Params.emplace(name.substr(1, name.size() - 2), segments[i]);
            }
        }
        match.Handler = route.Work == RouteWork::Deferred ? nullptr : &route.Handler;
        match.Deferred = route.Work == RouteWork::Deferred ? &route.Deferred : nullptr;
        match.Work = route.Work;
        match.AllowedMethods.clear();
        return match;
    }
    return match;
}

}  // namespace deepvein::backend

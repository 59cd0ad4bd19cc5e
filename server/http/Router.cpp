#include "server/http/Router.h"

#include <utility>

namespace deepvein::backend {
namespace {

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

bool IsParameter(const std::string& segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

bool PercentDecode(const std::string& text, std::string& out, bool plusIsSpace) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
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
        if (!PercentDecode(path.substr(start, end - start), decoded, false) ||
            decoded.find('/') != std::string::npos) {
            return false;
        }
        segments.push_back(std::move(decoded));
        start = end + 1;
    }
    return true;
}

void Router::Add(std::string method, std::string pattern, RouteHandler handler, RouteWork work) {
    Route route{std::move(method), std::move(pattern), {}, std::move(handler), work};
    // Patterns are ours and never percent-encoded.
    [[maybe_unused]] const bool ok = SplitPath(route.Pattern, route.Segments);
    _routes.push_back(std::move(route));
}

bool Router::MatchSegments(const Route& route, const std::vector<std::string>& segments,
                           RouteParams& params) {
    if (route.Segments.size() != segments.size()) {
        return false;
    }
    RouteParams captured;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& expected = route.Segments[i];
        if (IsParameter(expected)) {
            if (segments[i].empty()) {
                return false;
            }
            captured[expected.substr(1, expected.size() - 2)] = segments[i];
        } else if (expected != segments[i]) {
            return false;
        }
    }
    params = std::move(captured);
    return true;
}

Router::Match Router::Find(const std::string& method, const std::string& path) const {
    Match match;
    std::vector<std::string> segments;
    if (!SplitPath(path, segments)) {
        return match;
    }
    for (const Route& route : _routes) {
        RouteParams params;
        if (!MatchSegments(route, segments, params)) {
            continue;
        }
        if (route.Method == method) {
            match.Pattern = route.Pattern;
            match.Handler = &route.Handler;
            match.Work = route.Work;
            match.Params = std::move(params);
            match.AllowedMethods.clear();
            return match;
        }
        match.Pattern = route.Pattern;
        match.AllowedMethods.push_back(route.Method);
    }
    return match;
}

}  // namespace deepvein::backend

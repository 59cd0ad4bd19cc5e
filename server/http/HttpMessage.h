#pragma once

// The server's own view of one HTTP exchange, free of any transport library, so routes and
// tests speak plain values and the transport stays behind server/backend/.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deepvein::backend {

struct HttpRequest {
    std::string Method;                          // "GET", "PUT", ...
    std::string Path;                            // the target before '?', still percent-encoded
    std::string Query;                           // the target after '?', without it
    std::map<std::string, std::string> Headers;  // names lower-cased
    std::string Body;
    std::string RemoteAddress;  // from the connection, never from a header

    // The header's value, or nothing; `lowerName` must be lower case.
    std::optional<std::string> Header(const std::string& lowerName) const {
        auto it = Headers.find(lowerName);
        if (it == Headers.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

struct HttpResponse {
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
};

}  // namespace deepvein::backend

#pragma once

// The server's own view of one HTTP exchange, free of any transport library, so routes and
// tests speak plain values and the transport stays behind server/backend/.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deepvein::backend {

class IoLoop;

struct HttpRequest {
    std::string Method;  // "GET", "PUT", ...
    std::string Path;    // the target before '?', still percent-encoded
    std::string Query;   // the target after '?', without it
    // Names lower-cased, each once: a repeated field's values joined by ", ".
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // The client's: the connection's peer, or behind a trusted proxy the address that proxy saw.
    // Never taken from a header sent by anyone else.
    std::string RemoteAddress;
    // The transport loop the request is handled on, while HttpService::HandleInline runs; null
    // elsewhere (workers, tests).
    IoLoop* Loop = nullptr;

    // The header's value, or nothing; `lowerName` must be lower case.
    std::optional<std::string> Header(std::string_view lowerName) const {
        for (const auto& [name, value] : Headers) {
            if (name == lowerName) {
                return value;
            }
        }
        return std::nullopt;
    }
};

struct HttpResponse {
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
};

}  // namespace deepvein::backend

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/WebRequest.h"

namespace deepvein::engine {

// How a request ended; the game treats the first two as failures and reads the body of the third.
enum class WebResult {
    TransportError,  // no answer: no connection, timeout, malformed address, cancelled
    HttpError,       // the server answered with a 4xx or 5xx status
    Success,         // any other status
};

struct WebResponse {
    WebResult result = WebResult::TransportError;
    long status = 0;  // HTTP status; 0 without an answer
    std::string body;
    std::vector<WebHeader> headers;  // of the final answer, after redirects
    // Why it failed: the transport's text, or the status line ("HTTP/1.1 404 Not Found").
    std::string error;

    bool IsSuccess() const { return result == WebResult::Success; }

    // The first header of that name, compared without case as HTTP wants.
    std::optional<std::string_view> Header(std::string_view name) const;
};

}  // namespace deepvein::engine

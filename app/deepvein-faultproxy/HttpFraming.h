#pragma once

// The little of HTTP/1.1 the fault proxy reads: where a message's head ends, the request line and
// a header's value, and the head rewritten so that the backend closes after its answer (one
// request per upstream connection keeps every exchange whole and countable).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein::faultproxy {

// Largest head the proxy reads; the backend's own limit is lower.
inline constexpr std::size_t kMaxHeadBytes = 64 * 1024;

struct RequestHead {
    std::string method;
    std::string path;  // the target before '?'
    std::size_t contentLength = 0;
    std::string saveSequence;  // the Save-Sequence header, empty without one
};

// Bytes up to and including the blank line ending the head, or nothing while it is not all in.
std::optional<std::size_t> HeadLength(std::string_view bytes);

// The head's request line and the headers the proxy needs; nothing when it is not a request
// (or sends its body chunked, which the backend refuses anyway).
std::optional<RequestHead> ParseRequestHead(std::string_view head);

// The value of header `lowerName` (lower case) in `head`, trimmed, or nothing.
std::optional<std::string> HeaderValue(std::string_view head, std::string_view lowerName);

// `head` with its Connection header replaced by "Connection: close".
std::string WithConnectionClose(std::string_view head);

// The status of a response's head ("HTTP/1.1 503 ..."), 0 when unreadable.
int ResponseStatus(std::string_view response);

// A whole answer of `status` with a small JSON error naming the proxy.
std::string ErrorResponse(int status);

}  // namespace deepvein::faultproxy

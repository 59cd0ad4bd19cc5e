/*
 * Finds and rewrites the parts of HTTP messages that the proxy acts on, as plain functions without
 * shared state. HeadLength is asked first, on a growing buffer, and the head it delimits goes to
 * ParseRequestHead and then WithConnectionClose. Both walk the header lines through ForEachHeader,
 * which gives them lower-case names so that matching ignores case.
 */
#include "app/deepvein-faultproxy/HttpFraming.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace deepvein::faultproxy {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, so each char is passed as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls `visit(lowerName, value, line)` for each header line after the first line.
template <class Visit>
void ForEachHeader(std::string_view head, Visit visit) {
    std::size_t start = head.find("\r\n");
    while (start != std::string_view::npos) {
        start += 2;
        const std::size_t end = head.find("\r\n", start);
        // An empty line ends the head, so bytes of a body after it are never taken for headers.
        if (end == std::string_view::npos || end == start) {
            return;
        }
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        // A line without a colon is not visited, and so WithConnectionClose leaves it out of the
        // rewritten head.
        if (colon != std::string_view::npos) {
            visit(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)), line);
        }
        start = end;
    }
}

// The phrase is informational in HTTP, so a status without a case here gets a generic one.
const char* Reason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Fault";
    }
}

}  // namespace

std::optional<std::size_t> HeadLength(std::string_view bytes) {
    // The 4 added below covers the blank line's own bytes: "GET / HTTP/1.1" is 14 bytes long, so
    // its head with no headers measures 18.
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return end + 4;
}

std::optional<std::string> HeaderValue(std::string_view head, std::string_view lowerName) {
    std::optional<std::string> found;
    ForEachHeader(head, [&](const std::string& name, std::string_view value, std::string_view) {
        // The first of several headers with the same name wins. The name must be given in lower
        // case or it never matches.
        if (!found && name == lowerName) {
            found = std::string(value);
        }
    });
    return found;
}

std::optional<RequestHead> ParseRequestHead(std::string_view head) {
    const std::size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t first = line.find(' ');
    // Without a first space the search is skipped, because npos + 1 would wrap to 0 and search
    // from the start.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (first == 0 || second == std::string_view::npos ||
        !line.substr(second + 1).starts_with("HTTP/1.")) {
        return std::nullopt;
    }
    RequestHead request;
    request.method = std::string(line.substr(0, first));
    // For "POST /save?v=2 HTTP/1.1" the spaces are at 4 and 14, so the target is the 9 characters
    // "/save?v=2" and the path "/save". Without a '?', find gives npos and the whole target is
    // kept.
    const std::string_view target = line.substr(first + 1, second - first - 1);
    request.path = std::string(target.substr(0, target.find('?')));
    // Serve reads a body only by its declared length, so a request with any transfer encoding is
    // turned down.
    if (HeaderValue(head, "transfer-encoding")) {
        return std::nullopt;
    }
    if (const auto length = HeaderValue(head, "content-length")) {
        std::size_t value = 0;
        const auto [end, error] =
            std::from_chars(length->data(), length->data() + length->size(), value);
        // The value must be digits throughout: an empty, signed or overflowing length makes the
        // request invalid and is not read as 0.
        if (error != std::errc() || end != length->data() + length->size()) {
            return std::nullopt;
        }
        request.contentLength = value;
    }
    request.saveSequence = HeaderValue(head, "save-sequence").value_or("");
    return request;
}

std::string WithConnectionClose(std::string_view head) {
    const std::size_t lineEnd = head.find("\r\n");
    // The head must hold a line end, which ParseRequestHead has checked; the first line is copied
    // with it.
    std::string out(head.substr(0, lineEnd + 2));
    ForEachHeader(head, [&](const std::string& name, std::string_view, std::string_view line) {
        // Other header lines are copied with their original spelling; the lower-case name serves
        // only for the comparison.
        if (name != "connection") {
            out.append(line).append("\r\n");
        }
    });
    out += "Connection: close\r\n\r\n";
    return out;
}

int ResponseStatus(std::string_view response) {
    if (!response.starts_with("HTTP/1.") || response.size() < 12) {
        return 0;
    }
    int status = 0;
    // In "HTTP/1.1 503" the code takes up offsets 9 to 11, and all three characters must be digits
    // for it to count.
    const auto [end, error] = std::from_chars(response.data() + 9, response.data() + 12, status);
    return error == std::errc() && end == response.data() + 12 ? status : 0;
}

std::string ErrorResponse(int status) {
    // For 503 the body is {"error":"the fault proxy answered 503"}, 40 bytes, and Content-Length
    // is taken from the built string so that the two agree.
    const std::string body =
        R"({"error":"the fault proxy answered )" + std::to_string(status) + R"("})";
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace deepvein::faultproxy

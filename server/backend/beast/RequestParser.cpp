/*
 * Beast's parser drives this code through callbacks as it recognises the start line, then the
 * fields, then the body. Each piece is copied into the HttpRequest given at construction, so
 * nothing here points into the network buffer afterwards. That request is held by reference and
 * must outlive the parser.
 */
#include "server/backend/beast/RequestParser.h"

#include <algorithm>

namespace deepvein::backend {

RequestParser::RequestParser(HttpRequest& request) : _request(request) {
    _request.Method.clear();
    _request.Path.clear();
    _request.Query.clear();
    _request.Headers.clear();
    _request.Body.clear();
    _request.RemoteAddress.clear();
}

void RequestParser::on_request_impl(boost::beast::http::verb, View method, View target, int version,
                                    ErrorCode&) {
    _request.Method.assign(method.data(), method.size());
    // Splits at the first '?': "/a?b=1?c" gives Path "/a" and Query "b=1?c". Without one, npos is
    // larger than any size, so the min takes the whole target as Path.
    const std::size_t question = target.find('?');
    _request.Path.assign(target.data(), std::min(question, target.size()));
    if (question != View::npos) {
        _request.Query.assign(target.data() + question + 1, target.size() - question - 1);
    }
    _version = static_cast<unsigned>(version);
}

void RequestParser::on_field_impl(boost::beast::http::field, View name, View value, ErrorCode&) {
    std::string lower(name.data(), name.size());
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    // "Accept: a" followed by "ACCEPT: b" ends as one entry, "accept" with "a, b", at the position
    // of the first.
    for (auto& [existing, joined] : _request.Headers) {
        if (existing == lower) {
            joined.append(", ").append(value.data(), value.size());
            return;
        }
    }
    _request.Headers.emplace_back(std::move(lower), std::string(value.data(), value.size()));
}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length, ErrorCode&) {
    if (length) {
        // The body limit was checked against the length before this call.
        _request.Body.reserve(static_cast<std::size_t>(*length));
    }
}

std::size_t RequestParser::on_body_impl(View body, ErrorCode&) {
    _request.Body.append(body.data(), body.size());
    return body.size();
}

std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, View body, ErrorCode&) {
    _request.Body.append(body.data(), body.size());
    return body.size();
}

}  // namespace deepvein::backend

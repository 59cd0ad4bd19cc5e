#pragma once

// Beast's HTTP/1.1 request parser writing straight into the server's HttpRequest, without Beast's
// own field container: names lower-cased, a repeated field's values joined, the body appended as
// it arrives. One parser per request, as Beast's parsers are.

#include <boost/beast/http/basic_parser.hpp>

#include "server/http/HttpMessage.h"

namespace deepvein::backend {

class RequestParser : public boost::beast::http::basic_parser<true> {
public:
    // Empties `request`, keeping its buffers, and fills it as the parser reads.
    explicit RequestParser(HttpRequest& request);

    unsigned Version() const { return _version; }

private:
    using ErrorCode = boost::beast::error_code;
    using View = boost::beast::string_view;

    void on_request_impl(boost::beast::http::verb, View method, View target, int version,
                         ErrorCode&) override;
    void on_response_impl(int, View, int, ErrorCode&) override {}
    void on_field_impl(boost::beast::http::field, View name, View value, ErrorCode&) override;
    void on_header_impl(ErrorCode&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>& length, ErrorCode&) override;
    std::size_t on_body_impl(View body, ErrorCode&) override;
    void on_chunk_header_impl(std::uint64_t, View, ErrorCode&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, View body, ErrorCode&) override;
    void on_finish_impl(ErrorCode&) override {}

    HttpRequest& _request;
    unsigned _version = 11;
};

}  // namespace deepvein::backend

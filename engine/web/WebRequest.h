#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace deepvein::engine {

struct WebHeader {
    std::string name;
    std::string value;
};

enum class WebMethod { Get, Post, Put, Delete };

// What to send. GET is all the game's own web API needs; the identity service posts and puts.
struct WebRequest {
    WebMethod method = WebMethod::Get;
    std::string url;
    std::vector<WebHeader> headers;
    std::string body;  // sent with POST and PUT
    // For the whole exchange, connecting included.
    std::chrono::milliseconds timeout = std::chrono::seconds(10);  // zero: no limit

    static WebRequest Get(std::string url) {
        WebRequest request;
        request.url = std::move(url);
        return request;
    }
};

}  // namespace deepvein::engine

#pragma once

// A blocking HTTP/1.1 client on one kept-alive loopback connection (TCP_NODELAY), as a game or
// load generator talks to the server: many requests in turn, reconnecting when the server ends
// the connection. Only what the speed runs need: Content-Length bodies, no chunked answers.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace deepvein::backend::bench {

struct Reply {
    int Status = 0;
    std::string Body;
    int RetryAfterSeconds = 0;  // the Retry-After field, 0 without one
};

class KeepAliveClient {
public:
    // Connects from `from`, a loopback address (127.x.y.z), so runs can play many clients.
    explicit KeepAliveClient(std::uint16_t port, std::string from = "127.0.0.1");
    ~KeepAliveClient();
    KeepAliveClient(const KeepAliveClient&) = delete;
    KeepAliveClient& operator=(const KeepAliveClient&) = delete;

    // Throws std::runtime_error when the server cannot be reached or answers malformed.
    Reply Send(const std::string& method, const std::string& target, const std::string& body,
               const std::vector<std::pair<std::string, std::string>>& headers);

private:
    void Connect();
    void Disconnect();
    bool ReadMore();

    std::uint16_t _port = 0;
    std::string _from;
    int _fd = -1;
    std::string _request;  // the request being sent
    std::string _buffer;   // received bytes not yet consumed
};

}  // namespace deepvein::backend::bench

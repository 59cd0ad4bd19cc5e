#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace deepvein::engine::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 for the web client's tests, one thread per connection:
//   /ok        200 "hello" with the header "X-Deepvein: yes"
//   /missing   404 "no such page"
//   /broken    500 {"error":"boom"}
//   /echo      200 with the method, the X-Token header and the body, one per line
//   /redirect  302 to /ok
//   /slow      never answers; notes when the client hangs up
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    int RequestCount() const { return _requests; }
    // Slow requests whose client closed the connection.
    int HangUps() const { return _hangUps; }

    // A loopback port nothing listens on.
    static std::uint16_t ClosedPort();

private:
    void Accept();
    void Serve(int client);

    int _listener = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping = false;
    std::atomic<int> _requests = 0;
    std::atomic<int> _hangUps = 0;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

}  // namespace deepvein::engine::testing

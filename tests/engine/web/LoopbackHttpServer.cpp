/*
 * Serves canned HTTP answers over plain sockets on a loopback port chosen by the kernel. The
 * constructor opens the listener and starts an accepting thread, which gives each accepted
 * connection a thread that reads one request, answers by its path and closes. Every wait for data
 * goes through a short poll that rechecks the stop flag, so the destructor can set the flag and
 * then join all threads. Connection threads share only that flag and two atomic counters with the
 * rest.
 */
#include "tests/engine/web/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>
#include <string_view>

namespace deepvein::engine::testing {
namespace {

// Port and address go into the structure in network byte order. Port 0 asks the kernel for a free
// port when the socket is bound.
sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// After a bind to port 0, this is how the kernel's choice becomes known.
std::uint16_t BoundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd entry{fd, POLLIN, 0};
        // Waits at most 20 ms at a time, so a stop is noticed soon even on an idle socket. A
        // closed or broken connection also counts as ready, and the caller's recv then reports it.
        int ready = ::poll(&entry, 1, 20);
        if (ready > 0) {
            return true;
        }
    }
    return false;
}

// The leading line break ties the match to the start of a header line. The name is matched with
// its exact case, and a header that is not found gives an empty string.
std::string HeaderValue(std::string_view head, std::string_view name) {
    auto at = head.find("\r\n" + std::string(name) + ": ");
    if (at == std::string_view::npos) {
        return {};
    }
    // Skips the line break, the name and ": ": for X-Token that is 2 + 7 + 2 = 11 characters.
    at += name.size() + 4;
    return std::string(head.substr(at, head.find("\r\n", at) - at));
}

std::string Answer(int status, std::string_view reason, std::string_view body,
                   std::string_view extraHeaders = {}) {
    // Each extra header must bring its own line break, because the blank line that ends the head
    // follows directly.
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           std::string(extraHeaders) + "\r\n" + std::string(body);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bool ready = _listener >= 0 &&
                 ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(_listener, 16) == 0;
    if (!ready) {
        std::abort();
    }
    _port = BoundPort(_listener);
    // The socket is already listening, so a client that connects before this thread runs waits in
    // the backlog.
    _acceptor = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stopping = true;
    // Only the accepting thread adds to _connections, so once it has ended the list can be walked
    // without the lock.
    _acceptor.join();
    for (auto& connection : _connections) {
        connection.join();
    }
    ::close(_listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

// The port is not reserved after the return, so use it right away.
std::uint16_t LoopbackHttpServer::ClosedPort() {
    int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    std::uint16_t port = BoundPort(probe);
    ::close(probe);  // bound but never listening, and now released
    return port;
}

void LoopbackHttpServer::Accept() {
    while (WaitReadable(_listener, _stopping)) {
        int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            std::lock_guard lock(_mutex);
            // The thread object is kept for the destructor to join. The socket is captured by
            // value, and Serve closes it on every path.
            _connections.emplace_back([this, client] { Serve(client); });
        }
    }
}

void LoopbackHttpServer::Serve(int client) {
    std::string request;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    // Reads until the head is complete, then until the body is too. With the head ending at 100
    // and a Content-Length of 5000, that takes 100 + 4 + 5000 = 5104 bytes, in whatever pieces
    // they arrive.
    while (headEnd == std::string::npos || request.size() < headEnd + 4 + wanted) {
        if (!WaitReadable(client, _stopping)) {
            ::close(client);
            return;
        }
        ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        // Zero means the client closed, a negative value an error; the unfinished request is not
        // counted.
        if (got <= 0) {
            ::close(client);
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
        // The search covers everything received so far, so a blank line split between two reads is
        // still found.
        if (headEnd == std::string::npos &&
            (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
            std::string length = HeaderValue(request.substr(0, headEnd + 2), "Content-Length");
            wanted = length.empty() ? 0 : std::stoul(length);
        }
    }
    // Counted before the answer goes out, so a client that has its answer finds itself in
    // RequestCount.
    ++_requests;
    std::string_view head(request.data(), headEnd + 2);
    std::string method(head.substr(0, head.find(' ')));
    // In "GET /ok HTTP/1.1" the method has 3 characters, the path starts at 4 and the next space
    // is at 7, which gives a length of 7 - 3 - 1 = 3.
    std::string path(
        head.substr(method.size() + 1, head.find(' ', method.size() + 1) - method.size() - 1));
    std::string body = request.substr(headEnd + 4);

    std::string answer;
    if (path == "/ok") {
        answer = Answer(200, "OK", "hello", "X-Deepvein: yes\r\n");
    } else if (path == "/missing") {
        answer = Answer(404, "Not Found", "no such page");
    } else if (path == "/broken") {
        answer = Answer(500, "Internal Server Error", R"({"error":"boom"})");
    } else if (path == "/echo") {
        answer = Answer(200, "OK", method + "\n" + HeaderValue(head, "X-Token") + "\n" + body);
    } else if (path == "/redirect") {
        answer = Answer(302, "Found", "", "Location: /ok\r\n");
    } else if (path == "/slow") {
        // Hold the connection until the client gives up or the server stops.
        if (WaitReadable(client, _stopping) && ::recv(client, buffer, sizeof(buffer), 0) <= 0) {
            // A stopping server makes WaitReadable return false, so its own shutdown is not
            // counted as a hang-up.
            ++_hangUps;
        }
        ::close(client);
        return;
    } else {
        answer = Answer(400, "Bad Request", "unknown path");
    }
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(client);
}

}  // namespace deepvein::engine::testing

/*
 * Sends HTTP/1.1 requests one at a time over a kept TCP connection to a loopback port, from a
 * chosen local address. A request is written whole, then the answer is read into a buffer until
 * its headers and the announced length of body are there. Bytes past that stay in the buffer for
 * the next answer. When the connection fails or the server announces its end, the socket is closed
 * and the next request opens another. Socket and buffers are shared by all calls, so one client
 * serves one thread at a time.
 */
#include "bench/server/speed/KeepAliveClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <stdexcept>

namespace deepvein::backend::bench {
namespace {

// The value of header `name` (lower case) in `head`, or an empty view.
std::string_view HeaderValue(std::string_view head, std::string_view name) {
    // Starting at the first line end skips the status line.
    std::size_t line = head.find("\r\n");
    while (line != std::string_view::npos && line + 2 < head.size()) {
        const std::size_t start = line + 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string_view field =
            head.substr(start, (end == std::string_view::npos ? head.size() : end) - start);
        const std::size_t colon = field.find(':');
        // The lengths are compared first, which keeps the comparison inside both views and rejects
        // longer names that merely begin alike.
        if (colon == name.size() && strncasecmp(field.data(), name.data(), colon) == 0) {
            std::string_view value = field.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            return value;
        }
        // The head comes without its closing blank line, so the last field has no line end and
        // this ends the loop.
        line = end;
    }
    return {};
}

}  // namespace

KeepAliveClient::KeepAliveClient(std::uint16_t port, std::string from)
    : _port(port), _from(std::move(from)) {
    Connect();
}

KeepAliveClient::~KeepAliveClient() {
    Disconnect();
}

void KeepAliveClient::Connect() {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    const int on = 1;
    // The steps run in order and stop at the first failure. Binding before connecting sets the
    // source address, with port 0 leaving the port to the system. TCP_NODELAY sends small writes
    // at once instead of holding them back for an acknowledgement.
    if (_fd < 0 || inet_pton(AF_INET, _from.c_str(), &local.sin_addr) != 1 ||
        bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Closed by hand, because a constructor that throws never runs the destructor.
        Disconnect();
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(_port) + " from " +
                                 _from);
    }
    // Bytes left from an earlier connection would otherwise be read as the start of the next
    // answer.
    _buffer.clear();
}

void KeepAliveClient::Disconnect() {
    if (_fd >= 0) {
        close(_fd);
    }
    // Marks the client as unconnected: a second call closes nothing, and the next request connects
    // again.
    _fd = -1;
}

bool KeepAliveClient::ReadMore() {
    char chunk[65536];
    const ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
    // Zero means the server has closed its side, a negative number an error; both end the reading.
    if (n <= 0) {
        return false;
    }
    _buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
}

Reply KeepAliveClient::Send(const std::string& method, const std::string& target,
                            const std::string& body,
                            const std::vector<std::pair<std::string, std::string>>& headers) {
    if (_fd < 0) {
        Connect();
    }
    // Written into one kept buffer, as a client sending many requests would.
    std::string& request = _request;
    request.clear();
    request.append(method).append(" ").append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    for (const auto& [name, value] : headers) {
        request.append(name).append(": ").append(value).append("\r\n");
    }
    request.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n\r\n");
    request.append(body);
    for (std::size_t sent = 0; sent < request.size();) {
        // The system may take only part of the request, hence the loop. MSG_NOSIGNAL makes a
        // closed connection an error here rather than a signal that would end the process.
        const ssize_t n = send(_fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            Disconnect();
            throw std::runtime_error("the server closed the connection while sending");
        }
        sent += static_cast<std::size_t>(n);
    }
    std::size_t headEnd = std::string::npos;
    while ((headEnd = _buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!ReadMore()) {
            Disconnect();
            throw std::runtime_error("the server closed the connection before answering");
        }
    }
    const std::string_view head(_buffer.data(), headEnd);
    Reply reply;
    // "HTTP/1.1 200" is 12 characters long, so the three status digits at 9 to 11 are there to
    // read.
    if (head.size() < 12 || !head.starts_with("HTTP/1.")) {
        throw std::runtime_error("malformed answer");
    }
    std::from_chars(head.data() + 9, head.data() + 12, reply.Status);
    std::size_t length = 0;
    const std::string_view lengthText = HeaderValue(head, "content-length");
    // Without the header the view is empty, nothing is parsed and the length stays 0.
    std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    // Read before the body, since receiving more can move the buffer's storage and leave the view
    // of the head dangling.
    const bool closing = HeaderValue(head, "connection") == "close";
    const std::string_view retry = HeaderValue(head, "retry-after");
    std::from_chars(retry.data(), retry.data() + retry.size(), reply.RetryAfterSeconds);
    const std::size_t bodyStart = headEnd + 4;
    while (_buffer.size() < bodyStart + length) {
        if (!ReadMore()) {
            Disconnect();
            throw std::runtime_error("the server closed the connection inside an answer");
        }
    }
    reply.Body = _buffer.substr(bodyStart, length);
    // Only this answer is removed, so whatever arrived behind it is kept.
    _buffer.erase(0, bodyStart + length);
    if (closing) {  // the per-connection request cap: the next request opens a new one
        Disconnect();
    }
    return reply;
}

}  // namespace deepvein::backend::bench

/*
 * Wraps one blocking IPv4 socket: the constructor binds the chosen local address and connects to
 * loopback, then requests go out through Send and answers come back through ReadUntil, which
 * ReadAll also uses. Only connecting throws; later failures just end the transfer.
 */
#include "tests/server/support/Connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>

namespace deepvein::backend::testing {

Connection::Connection(std::uint16_t port, const std::string& from)
    : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
    // The local port stays 0, so the system picks a free one.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval timeout{10, 0};
    if (_fd < 0 || inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1 ||
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
        bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // A throwing constructor never reaches the destructor, so the socket is closed here.
        if (_fd >= 0) {
            close(_fd);
        }
        throw std::runtime_error("cannot connect to the test server from " + from);
    }
}

Connection::~Connection() {
    close(_fd);
}

void Connection::Send(const std::string& data) const {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // test process.
        const ssize_t n = send(_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;  // the server may refuse early and close; the answer tells
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string Connection::ReadAll() const {
    return ReadUntil({});
}

std::string Connection::ReadUntil(const std::string& marker) const {
    std::string data;
    char buffer[65536];
    // Searching all of the data finds a marker split across two reads.
    while (marker.empty() || data.find(marker) == std::string::npos) {
        const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

}  // namespace deepvein::backend::testing

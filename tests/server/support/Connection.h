#pragma once

// One plain TCP connection to the test server from a chosen loopback address (127.0.0.x), for
// tests that hold connections open, send a request in pieces or count by client address. Reads
// give up after ten seconds rather than hang a test.

#include <cstdint>
#include <string>

namespace deepvein::backend::testing {

class Connection {
public:
    // Throws when it cannot connect.
    Connection(std::uint16_t port, const std::string& from = "127.0.0.1");
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends all of `data`, or what the server took before it closed.
    void Send(const std::string& data) const;
    // Everything until the server closes (or ten seconds pass).
    std::string ReadAll() const;
    // Bytes until `marker` has arrived, the server closes or ten seconds pass.
    std::string ReadUntil(const std::string& marker) const;

private:
    int _fd = -1;
};

}  // namespace deepvein::backend::testing

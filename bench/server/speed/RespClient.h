#pragma once

// A minimal blocking Redis client (RESP2) on one loopback connection, to time the sorted-set
// commands the leaderboards are compared with, with every reply read and parsed in full.

#include <cstdint>
#include <string>
#include <vector>

namespace deepvein::backend::bench {

struct RespValue {
    enum class Kind { Simple, Error, Integer, Bulk, Null, Array };
    Kind Type = Kind::Null;
    std::string Text;  // Simple, Error, Bulk
    std::int64_t Integer = 0;
    std::vector<RespValue> Items;  // Array
};

class RespClient {
public:
    explicit RespClient(std::uint16_t port);
    ~RespClient();
    RespClient(const RespClient&) = delete;
    RespClient& operator=(const RespClient&) = delete;

    // Sends one command and reads its reply; a Redis error comes back as Kind::Error.
    RespValue Command(const std::vector<std::string>& arguments);

    // Pipelining for bulk loads: queue commands, then send them all and read every reply,
    // throwing on the first error reply.
    void Queue(const std::vector<std::string>& arguments);
    void Flush();
    // Several commands in one round trip; their replies in order, errors among them.
    std::vector<RespValue> Pipeline(const std::vector<std::vector<std::string>>& commands);

private:
    void WriteAll(const std::string& data);
    RespValue ReadValue();
    std::string ReadLine();
    void Need(std::size_t bytes);

    int _fd = -1;
    std::string _pending;  // queued commands
    std::size_t _queued = 0;
    std::string _buffer;
    std::size_t _position = 0;  // parse position in _buffer
};

}  // namespace deepvein::backend::bench

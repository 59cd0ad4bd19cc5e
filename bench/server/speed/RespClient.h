#pragma once

// A minimal blocking Redis client (RESP2) on one loopback connection, to time the sorted-set
// commands the leaderboards are compared with, with every reply read and parsed in full.

#include <cstdint>
#include <string>
#include <vector>

namespace deepvein::server::bench {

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

private:
    void WriteAll(const std::string& data);
    RespValue ReadValue();
    std::string ReadLine();
    void Need(std::size_t bytes);

    int fd_ = -1;
    std::string pending_;  // queued commands
    std::size_t queued_ = 0;
    std::string buffer_;
    std::size_t position_ = 0;  // parse position in buffer_
};

}  // namespace deepvein::server::bench

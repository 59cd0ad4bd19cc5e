#include "bench/server/speed/RespClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <stdexcept>

namespace deepvein::server::bench {
namespace {

void Encode(std::string& out, const std::vector<std::string>& arguments) {
    out += '*';
    out += std::to_string(arguments.size());
    out += "\r\n";
    for (const std::string& argument : arguments) {
        out += '$';
        out += std::to_string(argument.size());
        out += "\r\n";
        out += argument;
        out += "\r\n";
    }
}

std::int64_t ToInteger(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

RespClient::RespClient(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int on = 1;
    if (fd_ < 0 || setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd_ >= 0) {
            close(fd_);
        }
        throw std::runtime_error("cannot connect to redis on 127.0.0.1:" + std::to_string(port));
    }
}

RespClient::~RespClient() {
    close(fd_);
}

void RespClient::WriteAll(const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        const ssize_t n = send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            throw std::runtime_error("redis closed the connection");
        }
        sent += static_cast<std::size_t>(n);
    }
}

void RespClient::Need(std::size_t bytes) {
    while (buffer_.size() - position_ < bytes) {
        char chunk[65536];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            throw std::runtime_error("redis closed the connection");
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string RespClient::ReadLine() {
    std::size_t end = 0;
    while ((end = buffer_.find("\r\n", position_)) == std::string::npos) {
        Need(buffer_.size() - position_ + 1);
    }
    std::string line = buffer_.substr(position_, end - position_);
    position_ = end + 2;
    return line;
}

RespValue RespClient::ReadValue() {
    const std::string line = ReadLine();
    if (line.empty()) {
        throw std::runtime_error("malformed redis reply");
    }
    RespValue value;
    const std::string rest = line.substr(1);
    switch (line[0]) {
        case '+':
            value.Type = RespValue::Kind::Simple;
            value.Text = rest;
            break;
        case '-':
            value.Type = RespValue::Kind::Error;
            value.Text = rest;
            break;
        case ':':
            value.Type = RespValue::Kind::Integer;
            value.Integer = ToInteger(rest);
            break;
        case '$': {
            const std::int64_t length = ToInteger(rest);
            if (length < 0) {
                break;  // null bulk
            }
            Need(static_cast<std::size_t>(length) + 2);
            value.Type = RespValue::Kind::Bulk;
            value.Text = buffer_.substr(position_, static_cast<std::size_t>(length));
            position_ += static_cast<std::size_t>(length) + 2;
            break;
        }
        case '*': {
            const std::int64_t count = ToInteger(rest);
            if (count < 0) {
                break;  // null array
            }
            value.Type = RespValue::Kind::Array;
            value.Items.reserve(static_cast<std::size_t>(count));
            for (std::int64_t i = 0; i < count; ++i) {
                value.Items.push_back(ReadValue());
            }
            break;
        }
        default:
            throw std::runtime_error("malformed redis reply");
    }
    return value;
}

RespValue RespClient::Command(const std::vector<std::string>& arguments) {
    std::string request;
    Encode(request, arguments);
    WriteAll(request);
    RespValue value = ReadValue();
    buffer_.erase(0, position_);
    position_ = 0;
    return value;
}

void RespClient::Queue(const std::vector<std::string>& arguments) {
    Encode(pending_, arguments);
    ++queued_;
}

void RespClient::Flush() {
    WriteAll(pending_);
    pending_.clear();
    for (; queued_ > 0; --queued_) {
        const RespValue value = ReadValue();
        if (value.Type == RespValue::Kind::Error) {
            throw std::runtime_error("redis: " + value.Text);
        }
        buffer_.erase(0, position_);
        position_ = 0;
    }
}

}  // namespace deepvein::server::bench

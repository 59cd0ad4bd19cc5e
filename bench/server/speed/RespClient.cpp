/*
 * Speaks RESP2 over a blocking socket: argument lists are encoded as arrays of length-prefixed
 * strings, and replies are parsed recursively out of one receive buffer. Replies carry no
 * identifier, so they are matched to commands by order alone, and Command, Flush and Pipeline each
 * read one reply for each command they wrote. The parsing methods only move _position forward;
 * those three callers drop the consumed bytes once a reply, or a whole pipeline of them, has been
 * read. Socket and format failures surface as std::runtime_error.
 */
#include "bench/server/speed/RespClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <stdexcept>

namespace deepvein::backend::bench {
namespace {

// Appends, so several commands can be joined in one string and sent together. {"ZREVRANK", "taps"}
// becomes *2, $8, ZREVRANK, $4, taps, each ended by CRLF. The lengths count bytes, so an argument
// may itself hold a CRLF.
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

// Text that does not start with a number, or a number out of range, gives 0.
std::int64_t ToInteger(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

RespClient::RespClient(std::uint16_t port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int on = 1;
    if (_fd < 0 || setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // A constructor that throws gets no destructor call, so the socket is closed here.
        if (_fd >= 0) {
            close(_fd);
        }
        throw std::runtime_error("cannot connect to redis on 127.0.0.1:" + std::to_string(port));
    }
}

RespClient::~RespClient() {
    close(_fd);
}

void RespClient::WriteAll(const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error return; without it SIGPIPE would end the process.
        const ssize_t n = send(_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            throw std::runtime_error("redis closed the connection");
        }
        sent += static_cast<std::size_t>(n);
    }
}

// Blocks until at least `bytes` unread bytes follow _position. A read may bring more than asked;
// the surplus stays buffered for the next value.
void RespClient::Need(std::size_t bytes) {
    while (_buffer.size() - _position < bytes) {
        char chunk[65536];
        const ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            throw std::runtime_error("redis closed the connection");
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string RespClient::ReadLine() {
    std::size_t end = 0;
    while ((end = _buffer.find("\r\n", _position)) == std::string::npos) {
        // Asking for one byte more than is unread forces another recv. The search then restarts at
        // _position, so a CR and LF split between two reads are still found.
        Need(_buffer.size() - _position + 1);
    }
    std::string line = _buffer.substr(_position, end - _position);
    _position = end + 2;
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
                // The type keeps its default, Kind::Null.
                break;  // null bulk
            }
            // The two extra bytes are the closing CRLF: a bulk of length 5 needs 7 bytes after its
            // header line.
            Need(static_cast<std::size_t>(length) + 2);
            value.Type = RespValue::Kind::Bulk;
            value.Text = _buffer.substr(_position, static_cast<std::size_t>(length));
            _position += static_cast<std::size_t>(length) + 2;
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
                // Elements follow each other in the buffer, so each call starts where the last one
                // ended; nested arrays work the same way.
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
    _buffer.erase(0, _position);
    _position = 0;
    return value;
}

void RespClient::Queue(const std::vector<std::string>& arguments) {
    Encode(_pending, arguments);
    ++_queued;
}

void RespClient::Flush() {
    WriteAll(_pending);
    _pending.clear();
    for (; _queued > 0; --_queued) {
        const RespValue value = ReadValue();
        if (value.Type == RespValue::Kind::Error) {
            throw std::runtime_error("redis: " + value.Text);
        }
        _buffer.erase(0, _position);
        _position = 0;
    }
}

std::vector<RespValue> RespClient::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    std::string request;
    for (const auto& command : commands) {
        Encode(request, command);
    }
    WriteAll(request);
    std::vector<RespValue> replies;
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Reply i belongs to commands[i]; an error reply is kept as a value, where Flush would
        // throw.
        replies.push_back(ReadValue());
    }
    _buffer.erase(0, _position);
    _position = 0;
    return replies;
}

}  // namespace deepvein::backend::bench

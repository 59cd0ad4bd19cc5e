#include "tests/server/support/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace deepvein::backend::testing {
namespace {

class Socket {
public:
    explicit Socket(std::uint16_t port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to the test server");
        }
    }
    ~Socket() { close(_fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    void WriteAll(const std::string& data) const {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;  // the server may refuse early and close; the answer tells
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    std::string ReadAll() const {
        std::string data;
        char buffer[65536];
        for (;;) {
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return data;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int _fd = -1;
};

ClientResponse ParseResponse(const std::string& data) {
    ClientResponse response;
    const std::size_t end = data.find("\r\n\r\n");
    if (data.size() < 12 || end == std::string::npos) {
        return response;
    }
    response.Status = std::stoi(data.substr(9, 3));
    std::size_t line = data.find("\r\n") + 2;
    while (line < end) {
        const std::size_t next = data.find("\r\n", line);
        const std::string header = data.substr(line, next - line);
        const std::size_t colon = header.find(':');
        std::string name = header.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = header.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        response.Headers[name] = value;
        line = next + 2;
    }
    response.Body = data.substr(end + 4);
    if (auto length = response.Headers.find("content-length"); length != response.Headers.end()) {
        response.Body.resize(std::min(response.Body.size(), std::stoul(length->second)));
    }
    return response;
}

}  // namespace

ClientResponse HttpClient::SendRaw(const std::string& raw) const {
    Socket socket(_port);
    socket.WriteAll(raw);
    return ParseResponse(socket.ReadAll());
}

ClientResponse HttpClient::Send(
    const std::string& method, const std::string& target, const std::string& body,
    const std::vector<std::pair<std::string, std::string>>& headers) const {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    request += "Connection: close\r\n";
    for (const auto& [name, value] : headers) {
        request += name + ": " + value + "\r\n";
    }
    if (!body.empty() || method == "POST" || method == "PUT") {
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    request += "\r\n" + body;
    return SendRaw(request);
}

ClientResponse HttpClient::Get(const std::string& target, const std::string& bearer) const {
    if (bearer.empty()) {
        return Send("GET", target);
    }
    return Send("GET", target, "", {{"Authorization", "Bearer " + bearer}});
}

ClientResponse HttpClient::Post(const std::string& target, const nlohmann::json& body,
                                const std::string& bearer) const {
    std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", "application/json"}};
    if (!bearer.empty()) {
        headers.emplace_back("Authorization", "Bearer " + bearer);
    }
    return Send("POST", target, body.dump(), headers);
}

}  // namespace deepvein::backend::testing

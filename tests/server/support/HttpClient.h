#pragma once

// A blocking HTTP/1.1 client over a plain socket for the server tests: one request per
// connection, or raw bytes when a test needs to send something no proper client would.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace deepvein::backend::testing {

struct ClientResponse {
    int Status = 0;
    std::map<std::string, std::string> Headers;  // names lower-cased
    std::string Body;

    nlohmann::json Json() const { return nlohmann::json::parse(Body, nullptr, false); }
};

class HttpClient {
public:
    // Connects from `from`, a loopback address (127.0.0.x).
    explicit HttpClient(std::uint16_t port, std::string from = "127.0.0.1")
        : _port(port), _from(std::move(from)) {}

    ClientResponse Send(const std::string& method, const std::string& target,
                        const std::string& body = "",
                        const std::vector<std::pair<std::string, std::string>>& headers = {}) const;

    // Sends `raw` as is and reads one answer (status 0 when the server closed without one).
    ClientResponse SendRaw(const std::string& raw) const;

    ClientResponse Get(const std::string& target, const std::string& bearer = "") const;
    ClientResponse Post(const std::string& target, const nlohmann::json& body,
                        const std::string& bearer = "") const;

private:
    std::uint16_t _port = 0;
    std::string _from;
};

// The status, fields and body of one answer's bytes (status 0 when there is no answer).
ClientResponse ParseResponse(const std::string& data);

}  // namespace deepvein::backend::testing

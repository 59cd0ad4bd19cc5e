/*
 * Builds HTTP/1.1 requests as text, sends each over a Connection of its own and turns the bytes
 * that come back into a ClientResponse. Get and Post add their headers and go through Send, which
 * hands the finished text to SendRaw, where the answer is read and then parsed. Nothing is kept
 * between calls but the port and the source address.
 */
#include "tests/server/support/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "tests/server/support/Connection.h"

namespace deepvein::backend::testing {

ClientResponse ParseResponse(const std::string& data) {
    ClientResponse response;
    const std::size_t end = data.find("\r\n\r\n");
    // The status code takes indexes 9 to 11, as in "HTTP/1.1 200", so twelve bytes are the least
    // that can hold it. Shorter data, or headers with no blank line after them, leave Status at 0.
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
        // The last header's line break is at `end` itself, so this step lands beyond `end` and
        // stops the loop.
        line = next + 2;
    }
    response.Body = data.substr(end + 4);
    if (auto length = response.Headers.find("content-length"); length != response.Headers.end()) {
        // The stated length can only shorten the body: 5 with 8 bytes received keeps 5, but 10
        // with 8 received keeps 8.
        response.Body.resize(std::min(response.Body.size(), std::stoul(length->second)));
    }
    return response;
}

ClientResponse HttpClient::SendRaw(const std::string& raw) const {
    Connection connection(_port, _from);
    connection.Send(raw);
    return ParseResponse(connection.ReadAll());
}

ClientResponse HttpClient::Send(
    const std::string& method, const std::string& target, const std::string& body,
    const std::vector<std::pair<std::string, std::string>>& headers) const {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    request += "Connection: close\r\n";
    for (const auto& [name, value] : headers) {
        request += name + ": " + value + "\r\n";
    }
    // A POST or PUT with an empty body still states a length of 0.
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

// What one client address may take: its share of the connections, and its own sign-in lockout,
// counted by the connection's address or, behind a trusted proxy, by the address the proxy saw.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/support/Connection.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::Connection;
using testing::HttpClient;
using testing::ParseResponse;
using testing::StoreKind;
using testing::TestServer;
using testing::TestStore;

constexpr const char* kProxy = "127.0.0.10";

class ClientLimitsTest : public ::testing::Test {
protected:
    ServerConfig Config(std::size_t perAddress) const {
        ServerConfig config = _store->Config();
        config.Limits.MaxConnectionsPerAddress = perAddress;
        EXPECT_TRUE(config.Proxies.Add(kProxy));
        return config;
    }

    std::unique_ptr<TestStore> _store = TestStore::Create(StoreKind::Sqlite);
};

// Asks until `from` gets an answer, for the moments a closed connection takes to be let go.
int HealthFrom(std::uint16_t port, const std::string& from) {
    int status = 0;
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        status = HttpClient(port, from).Get("/healthz").Status;
    }
    return status;
}

TEST_F(ClientLimitsTest, OneAddressCannotTakeEveryConnection) {
    TestServer server(Config(4));
    const std::uint16_t port = server.Server().Port();
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(std::make_unique<Connection>(port, "127.0.0.2"));
    }
    // Accepted in the order they came: the fifth is over the share, whatever the timing.
    const auto refused = ParseResponse(Connection(port, "127.0.0.2").ReadAll());
    EXPECT_EQ(refused.Status, 503);
    EXPECT_TRUE(refused.Json().contains("error"));
    EXPECT_TRUE(refused.Headers.contains("retry-after"));

    EXPECT_EQ(HttpClient(port, "127.0.0.3").Get("/healthz").Status, 200);
    idle.pop_back();
    EXPECT_EQ(HealthFrom(port, "127.0.0.2"), 200);
}

TEST_F(ClientLimitsTest, BehindATrustedProxyEachClientHasItsOwnShare) {
    TestServer server(Config(2));
    const std::uint16_t port = server.Server().Port();
    auto stalledFor = [&](const char* client) {
        auto connection = std::make_unique<Connection>(port, kProxy);
        connection->Send(std::string("PUT /db/v1/players/x HTTP/1.1\r\nHost: a\r\n") +
                         "X-Forwarded-For: " + client +
                         "\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n");
        // The interim answer comes once the server has counted the request for its client.
        EXPECT_NE(connection->ReadUntil("\r\n\r\n").find("100 Continue"), std::string::npos);
        return connection;
    };
    // The proxy's own connections are not its share: it carries every client.
    const auto first = stalledFor("203.0.113.5");
    const auto second = stalledFor("203.0.113.5");
    const auto other = stalledFor("203.0.113.6");

    auto health = [&](const std::string& forwardedFor) {
        Connection connection(port, kProxy);
        connection.Send(
            "GET /healthz HTTP/1.1\r\nHost: a\r\nConnection: close\r\nX-Forwarded-For: " +
            forwardedFor + "\r\n\r\n");
        return ParseResponse(connection.ReadAll()).Status;
    };
    EXPECT_EQ(health("203.0.113.5"), 503);
    // A client cannot borrow another's share by writing its own entry first.
    EXPECT_EQ(health("203.0.113.6, 203.0.113.5"), 503);
    EXPECT_EQ(health("203.0.113.7"), 200);
}

int SignInFrom(std::uint16_t port, const std::string& from, const std::string& forwardedFor,
               const std::string& email, const std::string& password) {
    const std::string body = nlohmann::json{{"email", email}, {"password", password}}.dump();
    Connection connection(port, from);
    connection.Send(
        "POST /identity/v1/accounts:signIn HTTP/1.1\r\nHost: a\r\nConnection: close\r\n"
        "X-Forwarded-For: " +
        forwardedFor + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    return ParseResponse(connection.ReadAll()).Status;
}

TEST_F(ClientLimitsTest, SignInLockoutsCountTheResolvedClient) {
    TestServer server(Config(256));
    const std::uint16_t port = server.Server().Port();
    for (const char* email : {"a@b.org", "c@d.org", "e@f.org", "g@h.org", "i@j.org"}) {
        server.SignIn(email, "correct horse");
    }
    // Ten failures from one client (five on each of two accounts, so no account locks first)
    // lock that client's address.
    auto failTenTimes = [&](const std::string& from, const std::vector<std::string>& emails,
                            auto&& forwardedFor) {
        int attempt = 0;
        for (const std::string& email : emails) {
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(SignInFrom(port, from, forwardedFor(attempt++), email, "wrong horse"),
                          401);
            }
        }
    };

    // Behind the proxy: one client locked, the next one not.
    failTenTimes(kProxy, {"a@b.org", "c@d.org"}, [](int) { return "203.0.113.5"; });
    EXPECT_EQ(SignInFrom(port, kProxy, "203.0.113.5", "e@f.org", "correct horse"), 429);
    EXPECT_EQ(SignInFrom(port, kProxy, "203.0.113.6", "e@f.org", "correct horse"), 200);

    // Anyone else's header is ignored: a new X-Forwarded-For each time changes nothing.
    failTenTimes("127.0.0.20", {"g@h.org", "i@j.org"},
                 [](int attempt) { return "198.51.100." + std::to_string(attempt + 1); });
    EXPECT_EQ(SignInFrom(port, "127.0.0.20", "198.51.100.99", "e@f.org", "correct horse"), 429);
}

}  // namespace
}  // namespace deepvein::backend

// What the HTTP layer refuses before any route runs, and the service routes around the API.

#include <gtest/gtest.h>

#include "log/LogCapture.h"
#include "tests/server/support/Connection.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::StoreKind;
using testing::TestServer;
using testing::TestStore;

// Sends well-formed, malformed and unfinished requests to a server on a SQLite store and checks
// the status, headers, metrics and log lines that result. Raw bytes go through SendRaw, or through
// a Connection where the test must watch the server close it; ordinary requests use the client's
// helpers. Each test starts its own server, which the metrics test needs because it expects exact
// counts.
class TransportTest : public ::testing::Test {
protected:
    std::unique_ptr<TestStore> _store = TestStore::Create(StoreKind::Sqlite);
};

TEST_F(TransportTest, RefusesWhatCouldStallOrFloodTheServer) {
    TestServer server(*_store);
    struct Case {
        std::string Name;
        std::string Raw;
        int Status;
    };
    // Left without the closing blank line so that each case can add its own headers. It carries no
    // token either, so these refusals have to come before any session check, which would answer
    // 401.
    const std::string start = "PUT /db/v1/players/x HTTP/1.1\r\nHost: a\r\n";
    // "too large" announces 999,999,999 bytes and sends none, so the refusal must rest on the
    // header alone. In "compressed" the length of 2 matches `{}`, leaving the encoding as the only
    // objection.
    const std::vector<Case> cases = {
        {"chunked", start + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
        {"compressed", start + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\n{}", 415},
        {"too large", start + "Content-Length: 999999999\r\n\r\n", 413},
        {"huge header", start + "X-Pad: " + std::string(20000, 'a') + "\r\n\r\n", 431},
        {"garbage", "NOT HTTP AT ALL\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        const auto answer = server.Client().SendRaw(c.Raw);
        EXPECT_EQ(answer.Status, c.Status) << c.Name;
        EXPECT_TRUE(answer.Json().contains("error")) << c.Name;
    }
}

TEST_F(TransportTest, ARequestThatStallsIsAnswered408ThenClosed) {
    auto config = _store->Config();
    // Short limits keep the wait for each stalled case to a fraction of a second.
    config.Limits.HeaderTimeout = std::chrono::milliseconds(300);
    config.Limits.BodyTimeout = std::chrono::milliseconds(300);
    TestServer server(config);
    struct Case {
        std::string Name;
        std::string Sent;
        int Status;  // 0: closed without an answer
    };
    // The first case promises 100 bytes of body and sends 5; the second stops in the middle of a
    // header name. With nothing sent there is no request to answer, so the connection just closes.
    const std::vector<Case> cases = {
        {"body",
         "PUT /db/v1/players/x HTTP/1.1\r\nHost: a\r\nContent-Length: 100\r\n\r\n{\"a\":", 408},
        {"headers", "PUT /db/v1/players/x HTTP/1.1\r\nHost: a\r\nContent-Le", 408},
        {"nothing sent", "", 0},
    };
    for (const Case& c : cases) {
        testing::Connection connection(server.Server().Port());
        connection.Send(c.Sent);
        // ReadAll returns once the server closes: the answer, then the end.
        auto answer = testing::ParseResponse(connection.ReadAll());
        EXPECT_EQ(answer.Status, c.Status) << c.Name;
        if (c.Status != 0) {
            EXPECT_TRUE(answer.Json().contains("error")) << c.Name;
            EXPECT_EQ(answer.Headers["connection"], "close") << c.Name;
        }
    }
}

TEST_F(TransportTest, UnknownRoutesAndMethodsAnswerJson) {
    TestServer server(*_store);
    EXPECT_EQ(server.Client().Get("/nothing/here").Status, 404);
    // The path is known but the method is not, hence 405 with the allowed methods instead of 404.
    // No token is sent, so the method is judged before the session.
    const auto wrongMethod = server.Client().Send("DELETE", "/db/v1/players/x");
    EXPECT_EQ(wrongMethod.Status, 405);
    EXPECT_EQ(wrongMethod.Headers.at("allow"), "GET, PUT");
}

TEST_F(TransportTest, HealthAndMetrics) {
    TestServer server(*_store);
    // Also the one /healthz request that the counter below must show.
    EXPECT_EQ(server.Client().Get("/healthz").Json()["status"], "ok");
    // Counted under the route "unmatched" and not under its own path, so arbitrary paths do not
    // each add a label value.
    server.Client().Get("/nothing/here");
    const auto metrics = server.Client().Get("/metrics");
    EXPECT_EQ(metrics.Status, 200);
    EXPECT_NE(metrics.Body.find(
                  R"(deepvein_http_requests_total{method="GET",route="/healthz",status="200"} 1)"),
              std::string::npos);
    EXPECT_NE(metrics.Body.find(R"(deepvein_http_errors_total{route="unmatched",class="4xx"} 1)"),
              std::string::npos);
    EXPECT_NE(metrics.Body.find("deepvein_http_request_duration_seconds_bucket{route=\"/healthz\""),
              std::string::npos);
}

TEST_F(TransportTest, KeepsSeveralRequestsOnOneConnection) {
    TestServer server(*_store);
    const std::string get = "GET /healthz HTTP/1.1\r\nHost: a\r\n\r\n";
    // All three requests go out in one piece. HTTP/1.1 keeps the connection open by default, so
    // only the last one asks to close it.
    const auto answer = server.Client().SendRaw(
        get + get + "GET /healthz HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.Status, 200);
}

TEST_F(TransportTest, TheAccessLogNamesRoutesButNoSecrets) {
    // Created before the server, so lines logged during its start are captured too.
    const logging::LogCapture log;
    auto config = _store->Config();
    config.AccessLog = true;
    {
        TestServer server(config);
        const auto session = server.SignIn("secret.person@b.org", "hunter2hunter2");
        server.Client().Get("/db/v1/players/" + session.Uid, session.SessionToken);
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("secret.person"), std::string::npos) << line;
            EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
            EXPECT_EQ(line.find(session.Uid), std::string::npos) << line;
            // A 20-character prefix also catches a token that was cut short in the log.
            EXPECT_EQ(line.find(session.SessionToken.substr(0, 20)), std::string::npos) << line;
        }
    }
    // The account has saved no document, hence the 404. Looking after the server is gone allows
    // for a line written later than the client's answer.
    EXPECT_TRUE(log.Contains("access GET /db/v1/players/{uid} 404"));
}

}  // namespace
}  // namespace deepvein::backend

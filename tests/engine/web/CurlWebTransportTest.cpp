/*
 * Runs a WebClient on the curl transport against an HTTP server in the same process, so answers,
 * redirects, timeouts and refusals come through real sockets. A test sends requests, then polls
 * the client on its own thread until a handle, flag or counter shows the outcome, while the server
 * works on threads of its own. The fixture gives each test a fresh server and client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/backend/curl/CurlWebTransport.h"
#include "engine/web/WebClient.h"
#include "tests/engine/web/LoopbackHttpServer.h"

namespace deepvein::engine {
namespace {

using namespace std::chrono_literals;

class CurlWebTransportTest : public ::testing::Test {
protected:
    // Polls as a frame loop would until `done`, giving up after a generous wait.
    template <class Done>
    bool PollUntil(Done done, std::chrono::milliseconds limit = 10s) {
        // `done` is tested before the deadline, so a condition that already holds returns true
        // without a single Poll, and one met by the last Poll still counts.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            _client.Poll();
            // The pause keeps the loop from spinning and leaves the server's threads time to
            // answer.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    WebResponse Fetch(const WebRequest& request) {
        WebRequestHandle handle = _client.Send(request);
        EXPECT_TRUE(PollUntil([&] { return handle.IsDone(); })) << request.url;
        // The response is returned by value because the handle ends with this function. After a
        // timed-out wait there is no response to read, so the caller gets a default one.
        return handle.IsDone() ? handle.Response() : WebResponse{};
    }

    // Declared before the client and so destroyed after it: the client's connections are gone
    // before the server joins its threads.
    testing::LoopbackHttpServer _server;
    WebClient _client{CreateCurlWebTransport()};
};

TEST_F(CurlWebTransportTest, SuccessCarriesBodyAndHeaders) {
    int calls = 0;
    WebResponse delivered;
    WebRequestHandle handle =
        _client.Send(WebRequest::Get(_server.Url("/ok")), [&](const WebResponse& response) {
            ++calls;
            delivered = response;
        });
    EXPECT_EQ(calls, 0);  // never from inside Send
    ASSERT_TRUE(PollUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(delivered.result, WebResult::Success);
    EXPECT_EQ(delivered.status, 200);
    EXPECT_EQ(delivered.body, "hello");
    // The server spells this header "X-Deepvein", so the lookup has to ignore case.
    EXPECT_EQ(delivered.Header("x-deepvein"), "yes");
    EXPECT_TRUE(delivered.error.empty());
}

TEST_F(CurlWebTransportTest, ErrorStatusesKeepTheirBody) {
    struct Case {
        const char* path;
        long status;
        const char* body;
        const char* error;
    };
    for (const Case& c :
         {Case{"/missing", 404, "no such page", "HTTP/1.1 404 Not Found"},
          Case{"/broken", 500, R"({"error":"boom"})", "HTTP/1.1 500 Internal Server Error"}}) {
        WebResponse response = Fetch(WebRequest::Get(_server.Url(c.path)));
        EXPECT_EQ(response.result, WebResult::HttpError) << c.path;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        // For an answered request the error text is the status line; what the server said stays in
        // the body.
        EXPECT_EQ(response.error, c.error);
    }
}

TEST_F(CurlWebTransportTest, RedirectIsFollowedToTheFinalAnswer) {
    // The server answers 302 with "Location: /ok", a relative address, so the 200 and "hello"
    // below can come only from a second request to /ok.
    WebResponse response = Fetch(WebRequest::Get(_server.Url("/redirect")));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.Header("Location"), std::nullopt);  // the redirect's headers are gone
}

TEST_F(CurlWebTransportTest, PostAndPutSendBodyAndHeaders) {
    for (WebMethod method : {WebMethod::Post, WebMethod::Put}) {
        WebRequest request;
        request.method = method;
        request.url = _server.Url("/echo");
        request.headers = {{"X-Token", "abc"}, {"Content-Type", "application/json"}};
        // The server sends no interim answer, so a client waiting for one would be held up. 5000
        // bytes also exceed the server's 4096-byte buffer, which makes it read more than once.
        request.body = std::string(5000, 'b');  // large enough that curl would wait for 100
        WebResponse response = Fetch(request);
        std::string expected = (method == WebMethod::Post ? "POST" : "PUT");
        // For Post the echo is "POST", "abc" and the 5000 letters, joined by line breaks.
        EXPECT_EQ(response.body, expected + "\nabc\n" + request.body);
    }
}

TEST_F(CurlWebTransportTest, ConnectionRefusedIsATransportError) {
    auto request = WebRequest::Get(
        "http://127.0.0.1:" + std::to_string(testing::LoopbackHttpServer::ClosedPort()) + "/");
    WebResponse response = Fetch(request);
    EXPECT_EQ(response.result, WebResult::TransportError);
    // No HTTP answer arrived, so there is no status to report.
    EXPECT_EQ(response.status, 0);
    // Leaving out the first letter lets both "Connect" and "connect" match.
    EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
}

TEST_F(CurlWebTransportTest, SilentServerTimesOut) {
    WebRequest request = WebRequest::Get(_server.Url("/slow"));
    // Far below the 10 s limit of PollUntil, so it is the request's own timeout that ends the
    // wait.
    request.timeout = 200ms;
    WebResponse response = Fetch(request);
    EXPECT_EQ(response.result, WebResult::TransportError);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST_F(CurlWebTransportTest, BadAddressesFailWithoutAnswer) {
    // libcurl can read file addresses itself, so the last case fails only if the transport refuses
    // that scheme.
    for (const char* url : {"ftp://127.0.0.1/file", "not a url", "file:///etc/passwd"}) {
        WebResponse response = Fetch(WebRequest::Get(url));
        EXPECT_EQ(response.result, WebResult::TransportError) << url;
        EXPECT_FALSE(response.error.empty()) << url;
    }
}

TEST_F(CurlWebTransportTest, HeaderWithALineBreakIsRefused) {
    WebRequest request = WebRequest::Get(_server.Url("/ok"));
    // Sent unchanged, the line break would end X-Token and start a second header, X-Admin.
    request.headers = {{"X-Token", "a\r\nX-Admin: 1"}};
    WebResponse response = Fetch(request);
    EXPECT_EQ(response.result, WebResult::TransportError);
    // The server counts a request once it has read it whole, so zero means none got through.
    EXPECT_EQ(_server.RequestCount(), 0);
}

TEST_F(CurlWebTransportTest, DroppedRequestNeverCallsBackAndHangsUp) {
    bool called = false;
    {
        WebRequestHandle handle = _client.Send(WebRequest::Get(_server.Url("/slow")),
                                               [&](const WebResponse&) { called = true; });
        // Let the connection open before dropping the request.
        PollUntil([] { return false; }, 100ms);
    }
    // Leaving the block destroyed the handle, which must take the request out of the client
    // without another Poll.
    EXPECT_EQ(_client.PendingCount(), 0u);
    // The server notices the closed socket on its own thread, so the count has to be waited for.
    EXPECT_TRUE(PollUntil([&] { return _server.HangUps() == 1; }));
    EXPECT_FALSE(called);
}

TEST_F(CurlWebTransportTest, ManyRequestsRunAtOnce) {
    std::vector<WebRequestHandle> handles;
    for (int i = 0; i < 20; ++i) {
        // Alternating the paths exposes answers given to the wrong handle: handle 3 must end with
        // 200 and handle 4 with 404.
        handles.push_back(_client.Send(WebRequest::Get(_server.Url(i % 2 ? "/ok" : "/missing"))));
    }
    ASSERT_TRUE(PollUntil([&] {
        return std::all_of(handles.begin(), handles.end(), [](auto& h) { return h.IsDone(); });
    }));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(handles[i].Response().status, i % 2 ? 200 : 404);
    }
}

}  // namespace
}  // namespace deepvein::engine

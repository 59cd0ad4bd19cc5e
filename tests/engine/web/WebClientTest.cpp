/*
 * Pins down when WebClient delivers answers and what ends a request, using a scripted transport in
 * place of a network. The transport picks its answer from the request's address, and the tests
 * call Poll by hand, so they decide when completions arrive. They cover callbacks that change
 * other requests during a Poll, and handles that are cancelled, replaced, detached or kept longer
 * than the client.
 */
#include <gtest/gtest.h>

#include "engine/web/ScriptedWebTransport.h"
#include "engine/web/WebClient.h"

namespace deepvein::engine {
namespace {

// Answers every request with its own address as the body, except "hold", which stays in flight.
class WebClientTest : public ::testing::Test {
protected:
    WebClientTest() {
        auto transport = std::make_unique<ScriptedWebTransport>(
            [](const WebRequest& request) -> std::optional<WebResponse> {
                if (request.url == "hold") {
                    return std::nullopt;
                }
                return ScriptedWebTransport::Answer(request.url == "404" ? 404 : 200, request.url);
            });
        // Taken before the move hands the transport to the client. The pointer is good only as
        // long as _client lives.
        _transport = transport.get();
        _client = std::make_unique<WebClient>(std::move(transport));
    }

    ScriptedWebTransport* _transport = nullptr;
    std::unique_ptr<WebClient> _client;
};

TEST_F(WebClientTest, CompletionArrivesOnPollOnly) {
    std::vector<std::string> bodies;
    // The handles are kept in locals because dropping one cancels its request.
    auto first = _client->Send(WebRequest::Get("a"), [&](auto& r) { bodies.push_back(r.body); });
    auto second = _client->Send(WebRequest::Get("404"), [&](auto& r) { bodies.push_back(r.body); });
    EXPECT_TRUE(bodies.empty());
    EXPECT_FALSE(first.IsDone());
    _client->Poll();
    // One Poll delivers both answers, in the order the requests were sent.
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "404"}));
    EXPECT_TRUE(first.Response().IsSuccess());
    EXPECT_EQ(second.Response().result, WebResult::HttpError);
    _client->Poll();
    EXPECT_EQ(bodies.size(), 2u);  // once each
}

TEST_F(WebClientTest, CallbackMayDropAnotherRequestOfTheSameBatch) {
    WebRequestHandle second;
    bool secondCalled = false;
    // Both answers are due in the same Poll. Assigning an empty handle drops "b" before its turn,
    // so its callback must be skipped even though the batch is already running.
    auto first = _client->Send(WebRequest::Get("a"), [&](const WebResponse&) { second = {}; });
    second = _client->Send(WebRequest::Get("b"), [&](const WebResponse&) { secondCalled = true; });
    _client->Poll();
    EXPECT_FALSE(secondCalled);
}

TEST_F(WebClientTest, CallbackMayDropItsOwnHandleAndSendAgain) {
    std::unique_ptr<WebRequestHandle> own;
    WebRequestHandle next;
    own = std::make_unique<WebRequestHandle>(
        _client->Send(WebRequest::Get("a"), [&](const WebResponse& response) {
            // Destroys the handle from inside its own callback. The lines after it still use the
            // response and the captures, so both must outlive the handle.
            own.reset();
            EXPECT_EQ(response.body, "a");  // still readable: the client holds it for the call
            next = _client->Send(WebRequest::Get("b"));
        }));
    _client->Poll();
    EXPECT_FALSE(next.IsDone());  // sent from a callback: answered by the next poll
    _client->Poll();
    EXPECT_EQ(next.Response().body, "b");
}

TEST_F(WebClientTest, CancelStopsTheTransferAndTheCallback) {
    bool called = false;
    auto handle =
        _client->Send(WebRequest::Get("hold"), [&](const WebResponse&) { called = true; });
    _client->Poll();
    EXPECT_EQ(_transport->InFlight(), 1u);
    handle.Cancel();
    // A second Cancel must have no effect.
    handle.Cancel();
    EXPECT_EQ(_transport->InFlight(), 0u);
    _client->Poll();
    EXPECT_FALSE(called);
    // A cancelled request never becomes done, unlike one whose client is destroyed.
    EXPECT_FALSE(handle.IsDone());
}

TEST_F(WebClientTest, MovingAHandleOverAnotherCancelsTheOldOne) {
    auto handle = _client->Send(WebRequest::Get("hold"));
    // The new request is sent before the assignment, so for a moment two are pending; the
    // assignment then cancels "hold" and leaves one.
    handle = _client->Send(WebRequest::Get("a"));
    EXPECT_EQ(_client->PendingCount(), 1u);
    _client->Poll();
    EXPECT_EQ(handle.Response().body, "a");
}

TEST_F(WebClientTest, DetachedRequestRunsToTheEnd) {
    bool called = false;
    // Without Detach the temporary handle would end with this statement and cancel the request.
    _client->Send(WebRequest::Get("a"), [&](const WebResponse&) { called = true; }).Detach();
    EXPECT_EQ(_client->PendingCount(), 1u);
    _client->Poll();
    EXPECT_TRUE(called);
}

TEST_F(WebClientTest, HandleMayOutliveTheClient) {
    bool called = false;
    auto handle =
        _client->Send(WebRequest::Get("hold"), [&](const WebResponse&) { called = true; });
    // Destroying the client completes the pending request with a transport error, but does not run
    // its callback.
    _client.reset();
    EXPECT_TRUE(handle.IsDone());  // so a waiting routine ends
    EXPECT_EQ(handle.Response().result, WebResult::TransportError);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace deepvein::engine

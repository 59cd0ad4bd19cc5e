/*
 * Drives a running fault proxy over real loopback sockets, with a small server thread behind it. A
 * test sets rules, sends raw request bytes through the proxy, then compares three views: what the
 * client got back, what the server behind received, and what the proxy recorded. Rules are changed
 * while the proxy runs, so some tests retry or wait until a change takes effect.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/deepvein-faultproxy/FaultProxy.h"
#include "app/deepvein-faultproxy/HttpFraming.h"
#include "app/deepvein-faultproxy/Loopback.h"

namespace deepvein::faultproxy {
namespace {

using namespace std::chrono_literals;

// A backend stand-in: answers every request with one fixed JSON body and keeps what it got.
class Upstream {
public:
    static constexpr const char* kBody = R"({"sequence":12345678,"padding":"0123456789"})";

    Upstream() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 lets the kernel pick a free port, which getsockname then reads back, so test runs
        // side by side don't collide.
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 16);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, since the loop uses the listener at once.
        _thread = std::thread([this] { Run(); });
    }
    ~Upstream() {
        // The loop looks at this flag between polls of 20 ms, so an idle thread ends soon. The
        // listener is closed after the join; closed earlier, its descriptor number could be reused
        // while the loop still polls it.
        _stopping = true;
        _thread.join();
        ::close(_listener);
    }
    std::uint16_t Port() const { return _port; }
    std::string Received() {
        const std::lock_guard lock(_mutex);
        return _received;
    }

private:
    // True once the head and the body length it declares have arrived: kSave is whole at its head
    // plus 4 bytes. A head that is incomplete or doesn't parse counts as not whole, so reading
    // goes on until the peer closes.
    static bool Whole(const std::string& request) {
        const auto head = HeadLength(request);
        const auto parsed = head ? ParseRequestHead(request.substr(0, *head)) : std::nullopt;
        return parsed && request.size() >= *head + parsed->contentLength;
    }

    void Run() {
        while (!_stopping) {
            pollfd waiting{_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept(_listener, nullptr, nullptr);
            std::string request;
            char buffer[4096];
            while (!Whole(request)) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            {
                const std::lock_guard lock(_mutex);
                // Stored before the answer goes out, so a test that holds its reply can already
                // read the request. Each connection overwrites the one before.
                _received = request;
            }
            const std::string body = kBody;
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                body;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int _listener = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::string _received;
    std::thread _thread;
};

// Tells three endings apart: no connection, a close by the proxy (with or without bytes), and a
// wait that ran out, which leaves `closed` false.
struct Reply {
    bool connected = false;
    bool closed = false;  // the proxy closed the connection before `wait` ran out
    std::string bytes;
};

// One request through the proxy: what came back before it closed, or within `wait`.
Reply Send(std::uint16_t port, const std::string& request,
           std::chrono::milliseconds wait = 5000ms) {
    Reply reply;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return reply;
    }
    reply.connected = true;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Short polls bring the loop back to the deadline check even when nothing arrives.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            reply.closed = true;
            break;
        }
        reply.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return reply;
}

// Asks for keep-alive on purpose: the first test expects the proxy to replace that header with
// "Connection: close" when it forwards.
const std::string kSave =
    "PUT /db/v1/players/u1 HTTP/1.1\r\nHost: x\r\nSave-Sequence: 4\r\n"
    "Connection: keep-alive\r\nContent-Length: 4\r\n\r\nbody";

class FaultProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(proxy.Start(0, error)) << error;
    }

    // The order matters: the proxy is built from the rules and the upstream's port, and members
    // are destroyed in reverse, so the proxy goes first.
    Upstream upstream;
    FaultRules rules;
    FaultProxy proxy{rules, upstream.Port()};
};

TEST_F(FaultProxyTest, PassesRequestsOnOneConnectionEachAndRecordsTheAnswer) {
    const Reply reply = Send(proxy.Port(), kSave);
    ASSERT_TRUE(reply.closed);
    EXPECT_EQ(ResponseStatus(reply.bytes), 200);
    EXPECT_TRUE(reply.bytes.ends_with(Upstream::kBody));
    EXPECT_EQ(upstream.Received(),
              "PUT /db/v1/players/u1 HTTP/1.1\r\nHost: x\r\nSave-Sequence: 4\r\n"
              "Content-Length: 4\r\nConnection: close\r\n\r\nbody");

    // Read right after the client saw the close, so this relies on the proxy recording an exchange
    // before it closes the client's connection.
    const auto exchanges = proxy.Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].path, "/db/v1/players/u1");
    EXPECT_EQ(exchanges[0].status, 200);
    EXPECT_EQ(exchanges[0].saveSequence, "4");
    EXPECT_EQ(exchanges[0].answer, Upstream::kBody);
}

TEST_F(FaultProxyTest, AnswersAStatusOrCutsTheBodyShort) {
    rules.Apply({"/db", {FaultKind::Status, 503}});
    Reply reply = Send(proxy.Port(), kSave);
    EXPECT_EQ(ResponseStatus(reply.bytes), 503);
    EXPECT_EQ(upstream.Received(), "");  // never forwarded

    // The same path again: this rule takes the place of the 503, and the next request reaches the
    // cut.
    rules.Apply({"/db", {FaultKind::Cut}});
    reply = Send(proxy.Port(), kSave);
    ASSERT_TRUE(reply.closed);
    // The cut falls in the body, so the head must still be complete here; without one there would
    // be no length to dereference.
    const std::size_t head = *HeadLength(reply.bytes);
    const std::string body = reply.bytes.substr(head);
    EXPECT_LT(body.size(), std::string(Upstream::kBody).size());
    // The size check alone would accept any shorter text; this one requires the true beginning of
    // the 44-byte body.
    EXPECT_TRUE(std::string(Upstream::kBody).starts_with(body));

    const auto exchanges = proxy.Exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].status, 503);
    EXPECT_EQ(exchanges[1].status, 0);  // a cut answer is no answer
    EXPECT_EQ(exchanges[1].fault, "cut");
}

TEST_F(FaultProxyTest, RefusesConnectionsUntilTheRuleIsLifted) {
    // The empty path covers every request, and a refusal acts on the listener before any path is
    // known.
    rules.Apply({"", {FaultKind::Refuse}});
    bool refused = false;
    // A try made before the listener closes may still connect, so each gets just 200 ms and the
    // loop goes on until one is refused.
    for (int i = 0; i < 100 && !refused; ++i) {  // the listener closes on its next turn
        refused = !Send(proxy.Port(), kSave, 200ms).connected;
    }
    EXPECT_TRUE(refused);
    rules.Clear();
    Reply reply;
    for (int i = 0; i < 100 && !reply.connected; ++i) {
        // A refused connect returns at once; without the pause the 100 tries could be used up
        // before the listener is back.
        std::this_thread::sleep_for(20ms);
        reply = Send(proxy.Port(), kSave);
    }
    EXPECT_EQ(ResponseStatus(reply.bytes), 200);
}

TEST_F(FaultProxyTest, AStalledRequestIsNeverAnsweredAndIsDroppedWhenTheStallEnds) {
    rules.Apply({"/db/v1/players:query", {FaultKind::Stall}});
    // Send blocks this thread, so the rule has to be lifted from another one, 300 ms in and well
    // within Send's 5 seconds.
    std::thread lift([this] {
        std::this_thread::sleep_for(300ms);
        rules.Clear();
    });
    const Reply reply =
        Send(proxy.Port(), "POST /db/v1/players:query HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    // Joined before any check, as destroying a thread that is still joinable ends the whole
    // program.
    lift.join();
    // Shows that the proxy dropped the request; a mere timeout would also leave no bytes, but
    // `closed` would be false.
    EXPECT_TRUE(reply.closed);
    EXPECT_EQ(reply.bytes, "");
    EXPECT_EQ(upstream.Received(), "");
}

TEST_F(FaultProxyTest, ADelayedRequestIsForwardedAfterItsDelay) {
    // The delay is in seconds, 0.3 being the 300 ms checked below. The 503 just fills the status
    // field: the reply is still the upstream's 200.
    rules.Apply({"/identity", {FaultKind::Delay, 503, 0.3}});
    const auto start = std::chrono::steady_clock::now();
    const Reply reply =
        Send(proxy.Port(), "POST /identity/v1/session HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(ResponseStatus(reply.bytes), 200);
}

TEST(FaultProxyUnreachableTest, ClosesTheClientWhenTheBackendIsDown) {
    std::uint16_t downPort = 0;
    {
        // Destroyed at the end of this block, which closes its listener, so connecting to the port
        // is then refused.
        const Upstream gone;  // a port that was just free
        downPort = gone.Port();
    }
    FaultRules rules;
    FaultProxy proxy(rules, downPort);
    std::string error;
    ASSERT_TRUE(proxy.Start(0, error)) << error;
    const Reply reply = Send(proxy.Port(), kSave);
    EXPECT_TRUE(reply.closed);
    // The client gets a bare close and no error status made up by the proxy, yet the exchange is
    // still recorded.
    EXPECT_EQ(reply.bytes, "");
    ASSERT_EQ(proxy.Exchanges().size(), 1u);
    EXPECT_EQ(proxy.Exchanges()[0].fault, "pass (backend unreachable)");
}

}  // namespace
}  // namespace deepvein::faultproxy

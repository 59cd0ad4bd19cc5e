// Out of file descriptors, the transport pauses accepting (a few failed accepts a second, not
// thousands) and serves again once descriptors are free. Runs in a child process, since it
// lowers the process's open-file limit.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/backend/beast/BeastHttpServer.h"
#include "server/http/JsonAnswer.h"
#include "tests/server/support/HttpClient.h"

namespace deepvein::backend {
namespace {

class AlwaysOk : public HttpService {
public:
    HttpResponse Handle(const HttpRequest&) override { return JsonAnswer(200, {{"ok", true}}); }
    bool HandleInline(const HttpRequest& request, const Respond& respond) override {
        if (request.Path == "/on-a-worker") {
            return false;
        }
        respond(JsonAnswer(200, {{"ok", true}}));
        return true;
    }
    void Refused(const HttpRequest&, int, std::string_view) override {}
    void Warn(std::string_view) override {}
};

std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

bool Connect(int fd, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// Empty when all went as it should, else what did not.
std::string RunOutOfDescriptorsAndRecover() {
    AlwaysOk service;
    BeastHttpServer server(service, HttpLimits{}, TrustedProxies{});
    try {
        server.Start("127.0.0.1", 0, 2);
    } catch (const std::runtime_error& failure) {
        return std::string("no start: ") + failure.what();
    }
    // The clients' sockets first, so the server alone runs short when they connect.
    std::vector<int> clients;
    for (int i = 0; i < 20; ++i) {
        clients.push_back(socket(AF_INET, SOCK_STREAM, 0));
    }
    // The undefined-behaviour checker checks a virtual call's type the first time it meets it,
    // and needs a descriptor to do so: meet the calls of a shortage now (a worker thread's start
    // among them).
    static_cast<HttpService&>(service).Warn("before the shortage");
    if (testing::HttpClient(server.Port()).Get("/on-a-worker").Status != 200) {
        return "no answer before the shortage";
    }
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = OpenDescriptors() + 2;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return "cannot lower the open-file limit";
    }
    for (int fd : clients) {
        if (!Connect(fd, server.Port())) {
            return "a client could not connect";
        }
    }
    for (int wait = 0; wait < 500 && server.AcceptFailures() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::uint64_t first = server.AcceptFailures();
    if (first == 0) {
        return "the server never ran out of descriptors";
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::uint64_t inASecond = server.AcceptFailures() - first;
    if (inASecond > 50) {
        return "accepting spun: " + std::to_string(inASecond) + " failures in a second";
    }
    for (int fd : clients) {
        close(fd);
    }
    const testing::HttpClient client(server.Port());
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (client.Get("/healthz").Status == 200) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "not served again once descriptors were free";
}

TEST(AcceptBackoffTest, OutOfDescriptorsItPausesAndRecovers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string failure = RunOutOfDescriptorsAndRecover();
            std::fprintf(stderr, "%s\n", failure.empty() ? "recovered" : failure.c_str());
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "recovered");
}

}  // namespace
}  // namespace deepvein::backend

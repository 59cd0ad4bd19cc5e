#pragma once

// A running server on a test store, with a client and the sign-in steps the game takes.

#include <memory>
#include <string>

#include "server/host/DeepveinServer.h"
#include "tests/server/support/HttpClient.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::server::testing {

struct Session {
    std::string Uid;
    std::string SessionToken;
    std::string RefreshToken;
};

class TestServer {
public:
    // Starts on `store`, which must outlive this.
    explicit TestServer(const TestStore& store);
    explicit TestServer(ServerConfig config);
    ~TestServer();

    void Restart();

    HttpClient& Client() { return *client_; }
    DeepveinServer& Server() { return *server_; }

    // Chooser sign-in (creating the account) then the game's session exchange.
    Session SignIn(const std::string& email, const std::string& password = "correct horse");

    // PUT of `document` as the session's own, with the given sequence.
    ClientResponse Save(const Session& session, const nlohmann::json& document,
                        std::int64_t sequence, bool force = false);

private:
    void Start();

    ServerConfig config_;
    std::unique_ptr<DeepveinServer> server_;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace deepvein::server::testing

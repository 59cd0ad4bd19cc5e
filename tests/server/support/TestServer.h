#pragma once

// A running server on a test store, with a client and the sign-in steps the game takes.

#include <memory>
#include <string>

#include "server/host/DeepveinServer.h"
#include "tests/server/support/HttpClient.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend::testing {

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

    HttpClient& Client() { return *_client; }
    DeepveinServer& Server() { return *_server; }

    // Chooser sign-in (creating the account) then the game's session exchange.
    Session SignIn(const std::string& email, const std::string& password = "correct horse");

    // PUT of `document` as the session's own, with the given sequence.
    ClientResponse Save(const Session& session, const nlohmann::json& document,
                        std::int64_t sequence, bool force = false);

private:
    void Start();

    ServerConfig _config;
    std::unique_ptr<DeepveinServer> _server;
    std::unique_ptr<HttpClient> _client;
};

}  // namespace deepvein::backend::testing

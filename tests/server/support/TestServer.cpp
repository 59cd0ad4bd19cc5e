/*
 * Runs a server inside the test process and talks to it over HTTP. Both constructors end in Start,
 * which builds the server from the kept configuration, waits for it to be ready and then makes a
 * client for its port. SignIn yields the Session whose uid and token Save needs.
 */
#include "tests/server/support/TestServer.h"

#include <gtest/gtest.h>

namespace deepvein::backend::testing {

TestServer::TestServer(const TestStore& store) : TestServer(store.Config()) {}

TestServer::TestServer(ServerConfig config) : _config(std::move(config)) {
    Start();
}

TestServer::~TestServer() = default;

void TestServer::Start() {
    _server = std::make_unique<DeepveinServer>(_config);
    _server->Start();
    if (!_server->WaitUntilReady(std::chrono::minutes(2))) {
        throw std::runtime_error("test server did not load its leaderboards");
    }
    _client = std::make_unique<HttpClient>(_server->Port());
}

// The old server is destroyed before the new one is built, so the two never run on the store
// together. The client is replaced too, so references from Client() or Server() must be fetched
// again.
void TestServer::Restart() {
    _server.reset();
    Start();
}

Session TestServer::SignIn(const std::string& email, const std::string& password) {
    const auto idAnswer =
        _client->Post("/identity/v1/accounts:signIn", {{"email", email}, {"password", password}});
    // EXPECT records a failure but carries on: a JSON error object without idToken sends an empty
    // token to the session call.
    EXPECT_EQ(idAnswer.Status, 200) << idAnswer.Body;
    const auto sessionAnswer =
        _client->Post("/identity/v1/session", {{"idToken", idAnswer.Json().value("idToken", "")}});
    EXPECT_EQ(sessionAnswer.Status, 200) << sessionAnswer.Body;
    const auto body = sessionAnswer.Json();
    return {body.value("uid", ""), body.value("sessionToken", ""), body.value("refreshToken", "")};
}

ClientResponse TestServer::Save(const Session& session, const nlohmann::json& document,
                                std::int64_t sequence, bool force) {
    std::vector<std::pair<std::string, std::string>> headers = {
        {"Authorization", "Bearer " + session.SessionToken},
        {"Content-Type", "application/json"},
        {"Save-Sequence", std::to_string(sequence)}};
    if (force) {
        headers.emplace_back("Save-Force", "1");
    }
    return _client->Send("PUT", "/db/v1/players/" + session.Uid, document.dump(), headers);
}

}  // namespace deepvein::backend::testing

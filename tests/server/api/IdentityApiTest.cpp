// The identity routes end to end: good and bad paths, refresh rotation and reuse, lockouts.

#include <gtest/gtest.h>

#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::ClientResponse;
using testing::StoreTest;
using testing::TestServer;

// Walks the identity routes of a running server on each store. A sign-in with e-mail and password
// gives an idToken, the session route exchanges that for a session token and a refresh token, and
// a refresh replaces both. The tests follow these tokens through rotation, reuse, sign-out and
// restart, using Refresh and InstallStatus to see which are still accepted. Where a test needs
// another limit or grace time, it changes the ServerConfig before constructing the server from it.
class IdentityApiTest : public StoreTest {};

TEST_P(IdentityApiTest, SignInRefusesBadInput) {
    TestServer server(*_store);
    struct Case {
        std::string Body;
        int Status;
    };
    // Each body is faulty before a password could be compared, hence 400 and not 401. Types count
    // as well as values: the numeric password is refused although it has eight digits.
    const std::vector<Case> cases = {
        {R"({"email":"a@b.org"})", 400},
        {R"({"email":"a@b.org","password":12345678})", 400},
        {R"({"email":"not-an-email","password":"long enough"})", 400},
        {R"({"email":"a@b.org","password":"short"})", 400},
        {R"(not json)", 400},
        {R"(["email","password"])", 400},
    };
    for (const Case& c : cases) {
        const auto answer = server.Client().Send("POST", "/identity/v1/accounts:signIn", c.Body);
        EXPECT_EQ(answer.Status, c.Status) << c.Body;
        EXPECT_TRUE(answer.Json().contains("error")) << c.Body;
    }
}

TEST_P(IdentityApiTest, FirstSignInCreatesTheAccountAndLaterOnesCheckThePassword) {
    TestServer server(*_store);
    const auto first = server.SignIn("Ann@Mail.org", "correct horse");
    // Asserted first, because two empty identifiers would also compare equal in the next check.
    ASSERT_FALSE(first.Uid.empty());
    // The same account, whatever the case of the e-mail.
    EXPECT_EQ(server.SignIn("ann@mail.org", "correct horse").Uid, first.Uid);
    const auto wrong = server.Client().Post(
        "/identity/v1/accounts:signIn", {{"email", "ann@mail.org"}, {"password", "wrong horse"}});
    EXPECT_EQ(wrong.Status, 401);
}

TEST_P(IdentityApiTest, SessionExchangeRefusesBadIdTokens) {
    TestServer server(*_store);
    const auto session = server.SignIn("a@b.org");
    // The session token is genuine but of the wrong kind. If it were accepted here, a session
    // could renew itself without its refresh token.
    for (const std::string& token : {std::string("garbage"), session.SessionToken}) {
        EXPECT_EQ(server.Client().Post("/identity/v1/session", {{"idToken", token}}).Status, 401);
    }
    // A missing idToken is a malformed request, 400, whereas one that is present but not
    // acceptable gives 401.
    EXPECT_EQ(server.Client().Post("/identity/v1/session", nlohmann::json::object()).Status, 400);
}

TEST_P(IdentityApiTest, SessionAnswerHasTheGamesFields) {
    TestServer server(*_store);
    // Both steps are made by hand so that the raw answer of the session route can be examined.
    const auto id = server.Client().Post("/identity/v1/accounts:signIn",
                                         {{"email", "a@b.org"}, {"password", "correct horse"}});
    const auto answer =
        server.Client().Post("/identity/v1/session", {{"idToken", id.Json()["idToken"]}});
    const auto body = answer.Json();
    EXPECT_EQ(body["email"], "a@b.org");
    // An upper bound of fifteen minutes; a shorter lifetime passes too.
    EXPECT_LE(body["expiresIn"].get<int>(), 900);
    for (const char* field : {"uid", "sessionToken", "refreshToken"}) {
        EXPECT_TRUE(body[field].is_string()) << field;
    }
}

// A successful call is more than a check: it uses the token up and brings a new one, so the order
// of these calls within a test matters.
ClientResponse Refresh(TestServer& server, const std::string& token) {
    return server.Client().Post("/identity/v1/session:refresh", {{"refreshToken", token}});
}

// A route that needs a valid session and does not care about documents.
int InstallStatus(TestServer& server, const testing::Session& session) {
    return server.Client()
        .Get("/api/v2/get_install_android_game.php?email=a%40b.org&game=g", session.SessionToken)
        .Status;
}

TEST_P(IdentityApiTest, TwoDevicesRefreshingAtOnceGetTheSameAnswer) {
    TestServer server(*_store);
    const auto session = server.SignIn("a@b.org");
    const auto first = Refresh(server, session.RefreshToken);
    ASSERT_EQ(first.Status, 200);
    EXPECT_NE(first.Json()["refreshToken"], session.RefreshToken);
    EXPECT_EQ(first.Json()["uid"], session.Uid);
    // The same token again, shortly after its first use. The server repeats the first answer in
    // full instead of rotating a second time, so both devices end up with the same new tokens.
    const auto second = Refresh(server, session.RefreshToken);
    EXPECT_EQ(second.Status, 200);
    EXPECT_EQ(second.Body, first.Body);
    // One refresh happened: its token rotates on as usual.
    EXPECT_EQ(Refresh(server, first.Json()["refreshToken"]).Status, 200);
    EXPECT_EQ(Refresh(server, "r1.unknown").Status, 401);
}

TEST_P(IdentityApiTest, LateReuseRevokesTheSignInAndItsSessionTokens) {
    ServerConfig config = _store->Config();
    config.Identity.RefreshGraceSeconds = 0;  // every reuse is late
    TestServer server(config);
    const auto session = server.SignIn("a@b.org");
    const auto second = Refresh(server, session.RefreshToken);
    ASSERT_EQ(second.Status, 200);
    // The tokens from before the refresh stay in session and those from after it are in rotated,
    // so that the two generations can be tested separately.
    const testing::Session rotated{session.Uid, second.Json()["sessionToken"],
                                   second.Json()["refreshToken"]};
    // Shows that the new session token worked before the reuse, so that the 401 further down can
    // only come from the revocation.
    ASSERT_EQ(InstallStatus(server, rotated), 200);
    // The old token comes back: someone copied it. Everything of that sign-in is revoked, the
    // session tokens it gave out included, on the spot.
    EXPECT_EQ(Refresh(server, session.RefreshToken).Status, 401);
    EXPECT_EQ(Refresh(server, rotated.RefreshToken).Status, 401);
    EXPECT_EQ(InstallStatus(server, session), 401);
    EXPECT_EQ(InstallStatus(server, rotated), 401);
    // Another sign-in of the same account is untouched, and a restart forgets nothing.
    const auto other = server.SignIn("a@b.org");
    server.Restart();
    EXPECT_EQ(InstallStatus(server, rotated), 401);
    EXPECT_EQ(InstallStatus(server, other), 200);
}

TEST_P(IdentityApiTest, SignOutRevokesTheRefreshAndSessionTokens) {
    TestServer server(*_store);
    const auto session = server.SignIn("a@b.org");
    // The token has to work first, or the 401 after signing out would prove nothing.
    ASSERT_EQ(InstallStatus(server, session), 200);
    // Only the refresh token is sent. The server has to find the sign-in it belongs to and end
    // that sign-in's session token as well.
    const auto out = server.Client().Post("/identity/v1/session:signOut",
                                          {{"refreshToken", session.RefreshToken}});
    EXPECT_EQ(out.Status, 204);
    EXPECT_EQ(Refresh(server, session.RefreshToken).Status, 401);
    EXPECT_EQ(InstallStatus(server, session), 401);
}

TEST_P(IdentityApiTest, OneAddressCreatesALimitedNumberOfAccounts) {
    ServerConfig config = _store->Config();
    // Lowered so that the fourth new e-mail from the test's one address already meets the limit.
    config.Identity.AccountsPerAddressHour = 3;
    TestServer server(config);
    for (int i = 0; i < 3; ++i) {
        server.SignIn("p" + std::to_string(i) + "@b.org");
    }
    // Posted directly, because the refusal itself, with its status and Retry-After header, is what
    // gets checked.
    const auto refused = server.Client().Post(
        "/identity/v1/accounts:signIn", {{"email", "p9@b.org"}, {"password", "correct horse"}});
    EXPECT_EQ(refused.Status, 429);
    EXPECT_TRUE(refused.Headers.contains("retry-after"));
    // Signing in to an account made before still works.
    EXPECT_FALSE(server.SignIn("p0@b.org").Uid.empty());
}

TEST_P(IdentityApiTest, RepeatedWrongPasswordsLockTheAccount) {
    TestServer server(*_store);
    server.SignIn("a@b.org", "correct horse");
    auto attempt = [&](const std::string& password) {
        return server.Client().Post("/identity/v1/accounts:signIn",
                                    {{"email", "a@b.org"}, {"password", password}});
    };
    // The fifth wrong password is still answered with 401; the lock shows from the sixth attempt
    // on.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(attempt("wrong horse").Status, 401);
    }
    // The password is right this time, so 429 shows that a locked account is refused whatever
    // password is given.
    const auto locked = attempt("correct horse");
    EXPECT_EQ(locked.Status, 429);
    EXPECT_TRUE(locked.Headers.contains("retry-after"));
}

DEEPVEIN_ON_EVERY_STORE(IdentityApiTest);

}  // namespace
}  // namespace deepvein::backend

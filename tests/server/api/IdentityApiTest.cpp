// The identity routes end to end: good and bad paths, refresh rotation and reuse, lockouts.

#include <gtest/gtest.h>

#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::StoreTest;
using testing::TestServer;

class IdentityApiTest : public StoreTest {};

TEST_P(IdentityApiTest, SignInRefusesBadInput) {
    TestServer server(*_store);
    struct Case {
        std::string Body;
        int Status;
    };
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
    for (const std::string& token : {std::string("garbage"), session.SessionToken}) {
        EXPECT_EQ(server.Client().Post("/identity/v1/session", {{"idToken", token}}).Status, 401);
    }
    EXPECT_EQ(server.Client().Post("/identity/v1/session", nlohmann::json::object()).Status, 400);
}

TEST_P(IdentityApiTest, SessionAnswerHasTheGamesFields) {
    TestServer server(*_store);
    const auto id = server.Client().Post("/identity/v1/accounts:signIn",
                                         {{"email", "a@b.org"}, {"password", "correct horse"}});
    const auto answer =
        server.Client().Post("/identity/v1/session", {{"idToken", id.Json()["idToken"]}});
    const auto body = answer.Json();
    EXPECT_EQ(body["email"], "a@b.org");
    EXPECT_LE(body["expiresIn"].get<int>(), 900);
    for (const char* field : {"uid", "sessionToken", "refreshToken"}) {
        EXPECT_TRUE(body[field].is_string()) << field;
    }
}

TEST_P(IdentityApiTest, RefreshRotatesAndReuseRevokesTheFamily) {
    TestServer server(*_store);
    const auto session = server.SignIn("a@b.org");
    auto refresh = [&](const std::string& token) {
        return server.Client().Post("/identity/v1/session:refresh", {{"refreshToken", token}});
    };
    const auto second = refresh(session.RefreshToken);
    ASSERT_EQ(second.Status, 200);
    const std::string next = second.Json()["refreshToken"];
    EXPECT_NE(next, session.RefreshToken);
    EXPECT_EQ(second.Json()["uid"], session.Uid);
    // The old token comes back: someone copied it. Everything of that sign-in is revoked.
    EXPECT_EQ(refresh(session.RefreshToken).Status, 401);
    EXPECT_EQ(refresh(next).Status, 401);
    EXPECT_EQ(refresh("r1.unknown").Status, 401);
}

TEST_P(IdentityApiTest, SignOutRevokesTheRefreshToken) {
    TestServer server(*_store);
    const auto session = server.SignIn("a@b.org");
    const auto out = server.Client().Post("/identity/v1/session:signOut",
                                          {{"refreshToken", session.RefreshToken}});
    EXPECT_EQ(out.Status, 204);
    EXPECT_EQ(server.Client()
                  .Post("/identity/v1/session:refresh", {{"refreshToken", session.RefreshToken}})
                  .Status,
              401);
}

TEST_P(IdentityApiTest, RepeatedWrongPasswordsLockTheAccount) {
    TestServer server(*_store);
    server.SignIn("a@b.org", "correct horse");
    auto attempt = [&](const std::string& password) {
        return server.Client().Post("/identity/v1/accounts:signIn",
                                    {{"email", "a@b.org"}, {"password", password}});
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(attempt("wrong horse").Status, 401);
    }
    const auto locked = attempt("correct horse");
    EXPECT_EQ(locked.Status, 429);
    EXPECT_TRUE(locked.Headers.contains("retry-after"));
}

DEEPVEIN_ON_EVERY_STORE(IdentityApiTest);

}  // namespace
}  // namespace deepvein::backend

// The web API end to end: server information from the settings, installs only for the
// session's own e-mail.

#include <gtest/gtest.h>

#include "server/admin/AdminCommand.h"
#include "server/webapi/GameSettings.h"
#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::StoreTest;
using testing::TestServer;

// Changes settings with RunAdminCommand on the storage of a running server and reads them back
// over HTTP, so each change has to show without a restart. The install test goes through refused
// calls first, then reads, sets and reads again with the owner's token. Its first read relies on
// the store holding no install yet.
class WebApiTest : public StoreTest {};

TEST_P(WebApiTest, ServerInformationFollowsTheAdminCommands) {
    TestServer server(*_store);
    std::string output;
    // The server's own storage, not a second one opened on the same store.
    auto& storage = server.Server().GetStorage();
    ASSERT_EQ(RunAdminCommand(storage, {"admin", "versions", "1.0.0", "1.1.0"}, output), 0);
    ASSERT_EQ(RunAdminCommand(storage, {"admin", "maintenance", "on"}, output), 0);
    ASSERT_EQ(RunAdminCommand(storage, {"admin", "force-update", "on"}, output), 0);
    const auto answer = server.Client().Get("/api/v2/get_deepvein_info.php");
    ASSERT_EQ(answer.Status, 200);
    const auto info = answer.Json();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(info["GameVersion"], (nlohmann::json{"1.0.0", "1.1.0"}));
    EXPECT_EQ(info["EngineeringWorks"], true);
    EXPECT_EQ(info["ForceUpdate"], true);
    // As Unix seconds this bound lies in November 2023, so a zero or unset clock fails.
    EXPECT_GT(info["ServerTime"].get<std::int64_t>(), 1'700'000'000);
    // Switched off and then read through the other endpoint, which shows that both report the same
    // setting.
    ASSERT_EQ(RunAdminCommand(storage, {"admin", "maintenance", "off"}, output), 0);
    EXPECT_EQ(server.Client().Get("/api/v2/get_server_time.php").Json()["EngineeringWorks"], false);
}

TEST_P(WebApiTest, AFreshServerAcceptsItsOwnBuildUntilVersionsAreListed) {
    TestServer server(*_store);
    const auto fresh = server.Client().Get("/api/v2/get_deepvein_info.php").Json();
    EXPECT_EQ(fresh["GameVersion"], (nlohmann::json{GameSettings::BuiltVersion()}));
    EXPECT_EQ(fresh["ForceUpdate"], false);
    std::string output;
    // A listed version replaces the built-in one instead of joining it, so the answer holds 9.9.9
    // alone.
    ASSERT_EQ(RunAdminCommand(server.Server().GetStorage(), {"admin", "versions", "9.9.9"}, output),
              0);
    EXPECT_EQ(server.Client().Get("/api/v2/get_deepvein_info.php").Json()["GameVersion"],
              (nlohmann::json{"9.9.9"}));
}

TEST_P(WebApiTest, InstallsNeedTheSessionOfThatEmail) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    const auto bob = server.SignIn("bob@b.org");
    const std::string set = "/api/v2/set_install_android_game.php";
    const std::string get = "/api/v2/get_install_android_game.php";
    // `%40` decodes to `@`. The capital A differs from the address Ann signed in with, so the
    // owner's calls below succeed only if case is ignored.
    const std::string query = "?email=Ann%40b.org&game=com.other.game";
    struct Case {
        std::string Target;
        std::string Token;
        int Status;
    };
    // A missing or bad token gives 401, another account's token 403, and a missing parameter 400
    // even for the right account.
    const std::vector<Case> cases = {
        {set + query, "", 401},
        {set + query, "v1.bad.token", 401},
        {set + query, bob.SessionToken, 403},
        {set + "?game=com.other.game", ann.SessionToken, 400},
        {set + "?email=ann%40b.org", ann.SessionToken, 400},
        {get + query, bob.SessionToken, 403},
    };
    for (const Case& c : cases) {
        const auto answer = server.Client().Get(c.Target, c.Token);
        EXPECT_EQ(answer.Status, c.Status) << c.Target;
        EXPECT_TRUE(answer.Json().contains("error")) << c.Target;
    }
    // Still false, which shows that the refused set calls above, made for this same address and
    // game, stored nothing.
    EXPECT_EQ(server.Client().Get(get + query, ann.SessionToken).Json()["GameInstalled"], false);
    EXPECT_EQ(server.Client().Get(set + query, ann.SessionToken).Status, 200);
    EXPECT_EQ(server.Client().Get(get + query, ann.SessionToken).Json()["GameInstalled"], true);
}

DEEPVEIN_ON_EVERY_STORE(WebApiTest);

}  // namespace
}  // namespace deepvein::backend

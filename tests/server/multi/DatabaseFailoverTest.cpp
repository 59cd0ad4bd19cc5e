// Three deepvein-server processes on a PostgreSQL primary with a synchronous standby under
// pg_auto_failover, fifty players saving through them, and the primary's machine lost: the
// standby takes over, the servers find it by themselves, players are told 503 with
// Retry-After meanwhile and never 200 for a save that is lost, and saves are acknowledged again
// within 30 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/identity/Sodium.h"
#include "tests/server/support/FailoverSavers.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TestRedis.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;
using testing::ServerProcess;

constexpr std::size_t kServers = 3;
constexpr int kPlayers = 50;
// The longest a player may go without an acknowledged save, from the loss.
constexpr double kBoundSeconds = 30.0;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

class DatabaseFailoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* cluster = std::getenv("DEEPVEIN_TEST_FAILOVER_DIR");
        const char* script = std::getenv("DEEPVEIN_TEST_FAILOVER_SCRIPT");
        const auto redis = testing::TestRedisUrl();
        const auto program = testing::ServerProgram();
        if (!cluster || !script || !redis || !program) {
            GTEST_SKIP() << "needs the failover cluster, the test Redis and the server program "
                            "(the server_failover_suite test runs this)";
        }
        _cluster = cluster;
        _script = script;
        // TestStore reads the cluster's URL from DEEPVEIN_TEST_PG_URL_FILE: the suite points it
        // at the failover cluster's multi-host URL.
        _store = testing::TestStore::Create(testing::StoreKind::Postgres);
        ASSERT_TRUE(_store);
        const std::vector<std::string> environment = {"DEEPVEIN_TOKEN_KEY=" +
                                                      Base64UrlEncode(RandomBytes(32))};
        for (std::size_t i = 0; i < kServers; ++i) {
            const std::string dir = _store->DataDir() + "/server" + std::to_string(i);
            std::filesystem::create_directories(dir);
            _servers.push_back(std::make_unique<ServerProcess>(
                *program,
                std::vector<std::string>{"--database-url", _store->DatabaseUrl(), "--leaderboard",
                                         *redis, "--password-cost", "min", "--access-log", "off",
                                         "--threads", "4", "--new-accounts-per-hour", "1000",
                                         "--data-dir", dir},
                environment, dir + "/log"));
            _ports.push_back(_servers.back()->Port());
        }
    }

    // Runs the cluster script with `action`; its output.
    std::string Cluster(const std::string& action) {
        std::string output;
        const int status = testing::RunProgram(_script, {action, _cluster}, {}, output);
        EXPECT_EQ(status, 0) << action << ": " << output;
        return Trimmed(output);
    }

    std::string _cluster;
    std::string _script;
    std::unique_ptr<testing::TestStore> _store;
    std::vector<std::unique_ptr<ServerProcess>> _servers;
    std::vector<std::uint16_t> _ports;
};

TEST_F(DatabaseFailoverTest, TheStandbyTakesOverAndNoAcknowledgedSaveIsLost) {
    testing::FailoverSavers savers(_ports, kPlayers);
    // A loaded machine may take a while before everyone is saving steadily.
    ASSERT_TRUE(savers.WaitUntilEverySaved(3, 120s));
    const std::string before = Cluster("primary");
    std::string killed;
    const testing::FailoverFigures figures =
        savers.Round([&] { killed = Cluster("kill-primary"); }, 120s);
    EXPECT_EQ(killed, before);
    std::cout << "first save acknowledged " << figures.FirstAcknowledgedSeconds
              << " s after the loss; longest refusal " << figures.LongestRefusalSeconds << " s; "
              << figures.Refused << " refusals, " << figures.Acknowledged
              << " saves acknowledged\n";

    EXPECT_EQ(figures.PlayersBack, static_cast<std::size_t>(kPlayers));
    EXPECT_GE(figures.FirstAcknowledgedSeconds, 0.0);
    EXPECT_LE(figures.FirstAcknowledgedSeconds, kBoundSeconds);
    EXPECT_LE(figures.LongestRefusalSeconds, kBoundSeconds);
    EXPECT_EQ(figures.RefusedWithoutRetryAfter, 0u);
    EXPECT_EQ(figures.OtherAnswers, 0u) << figures.FirstOtherAnswer;

    // Still saving on the new primary, then every acknowledged save is found there.
    ASSERT_TRUE(savers.WaitUntilEverySaved(3, 60s));
    savers.Stop();
    const std::string after = Cluster("primary");
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, before);
    EXPECT_EQ(savers.MissingAcknowledged(_store->DatabaseUrl()), std::vector<std::string>{});
}

}  // namespace
}  // namespace deepvein::backend

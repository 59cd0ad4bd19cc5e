// The server process killed with SIGKILL at random moments while players save over HTTP, round
// after round on one store: after every restart each save it had answered 200 is stored, with
// its own content. DEEPVEIN_KILL_ROUNDS sets the rounds (2 here; tests/server/kill_rounds.sh
// runs 20 on each store). Needs the program (DEEPVEIN_SERVER_PROGRAM), else it skips.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "tests/server/support/Documents.h"
#include "tests/server/support/HttpClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/StoreTest.h"

namespace deepvein::backend {
namespace {

using testing::ClientResponse;
using testing::HttpClient;
using testing::ServerProcess;
using testing::StoreTest;

// Each player gets a saver thread of its own, so a player's sequence numbers are handed out by one
// thread at a time.
constexpr int kPlayers = 8;

// Unset, non-numeric, zero and negative values all fall back to 2, as atoi gives 0 for text
// without a leading number; "20" gives 20.
int Rounds() {
    const char* rounds = std::getenv("DEEPVEIN_KILL_ROUNDS");
    return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 2;
}

// Next moves on with every attempt, Acknowledged only on a 200, so the two drift apart once the
// server dies. While savers run, a player belongs to its thread; the test reads it again only
// after the join.
struct Player {
    std::string Uid;
    std::string Bearer;
    std::int64_t Next = 1;          // the next save's sequence
    std::int64_t Acknowledged = 0;  // the highest answered 200
};

// Taps equal to the sequence tie a stored document to the save that wrote it.
std::string SaveBody(std::int64_t sequence) {
    protocol::StatisticSync statistic;
    statistic.Taps = sequence;
    return testing::MakeDocument("Saver", "saver@b.org", statistic).dump();
}

class ServerKillTest : public StoreTest {
protected:
    // Every round gets the same data directory and database, so a restarted server faces exactly
    // what the killed one left behind. Only the log name changes with the round.
    std::unique_ptr<ServerProcess> Start(int round) {
        const std::string log = _store->DataDir() + "/server-" + std::to_string(round) + ".log";
        std::vector<std::string> args = {"--data-dir",
                                         _store->DataDir(),
                                         "--password-cost",
                                         "min",
                                         "--access-log",
                                         "off",
                                         "--threads",
                                         "4",
                                         "--new-accounts-per-hour",
                                         "1000"};
        if (!_store->DatabaseUrl().empty()) {
            args.insert(args.end(), {"--database-url", _store->DatabaseUrl()});
        }
        return std::make_unique<ServerProcess>(*_program, args, std::vector<std::string>{}, log);
    }

    // Trades the password sign-in's id token for a session. This runs in round 0 only: later
    // rounds reuse the same Bearer, so the sessions have to outlive the kills as well.
    void SignIn(const HttpClient& client, Player& player, int index) {
        const std::string email = "saver" + std::to_string(index) + "@b.org";
        const auto id = client.Post("/identity/v1/accounts:signIn",
                                    {{"email", email}, {"password", "correct horse"}});
        ASSERT_EQ(id.Status, 200) << id.Body;
        const auto session =
            client.Post("/identity/v1/session", {{"idToken", id.Json().value("idToken", "")}});
        ASSERT_EQ(session.Status, 200) << session.Body;
        player.Uid = session.Json().value("uid", "");
        player.Bearer = session.Json().value("sessionToken", "");
    }

    // Every player's stored document holds at least the last save answered 200, whole.
    void ExpectAcknowledgedStored(const HttpClient& client, int round) {
        for (Player& player : _players) {
            const auto read = client.Get("/db/v1/players/" + player.Uid, player.Bearer);
            ASSERT_EQ(read.Status, 200) << "round " << round << ": " << read.Body;
            const std::int64_t stored = std::stoll(read.Headers.at("save-sequence"));
            // Greater is allowed: with 41 acknowledged and 42 committed just before the kill, the
            // store holds 42 and passes, while 40 would mean an answered save is gone.
            EXPECT_GE(stored, player.Acknowledged) << "round " << round << " lost a save";
            // Catches a sequence number stored with the content of another save.
            EXPECT_EQ(read.Json()["Statistic"]["Taps"], stored) << "round " << round;
            // A save committed but not answered before the kill moves the number on.
            player.Next = stored + 1;
        }
    }

    std::optional<std::string> _program = testing::ServerProgram();
    // An int does not convert to Player, so the braces choose the size constructor: eight default
    // players. The vector is never resized, which keeps the savers' references valid.
    std::vector<Player> _players{kPlayers};
};

TEST_P(ServerKillTest, EveryAnsweredSaveSurvivesKillNineAtRandomMoments) {
    if (!_program) {
        GTEST_SKIP() << "no DEEPVEIN_SERVER_PROGRAM (the server_kill_rounds test runs this)";
    }
    std::mt19937 random(std::random_device{}());
    const int rounds = Rounds();
    std::int64_t answered = 0;
    for (int round = 0; round < rounds; ++round) {
        auto server = Start(round);
        const HttpClient client(server->Port());
        if (round == 0) {
            for (int i = 0; i < kPlayers; ++i) {
                // An ASSERT inside a helper only leaves that helper; this wrapper ends the test
                // too, before savers run with an empty token.
                ASSERT_NO_FATAL_FAILURE(SignIn(client, _players[i], i));
            }
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectAcknowledgedStored(client, round));
        }
        std::atomic<bool> killed{false};
        std::vector<std::thread> savers;
        std::mutex mutex;
        for (Player& player : _players) {
            savers.emplace_back([&] {
                while (!killed.load()) {
                    // Taken before the send, so a number whose answer was lost is not used again
                    // in this round. Attempts against the dead server use up numbers too, until
                    // the next check sets Next back: stored 42 with Next at 57 becomes 43.
                    const std::int64_t sequence = player.Next++;
                    ClientResponse answer;
                    try {
                        answer =
                            client.Send("PUT", "/db/v1/players/" + player.Uid, SaveBody(sequence),
                                        {{"Authorization", "Bearer " + player.Bearer},
                                         {"Content-Type", "application/json"},
                                         {"Save-Sequence", std::to_string(sequence)}});
                    } catch (const std::runtime_error&) {
                        continue;  // the server is gone: not answered, so not promised
                    }
                    if (answer.Status == 200) {
                        // The lock is needed for answered, which all savers share; Acknowledged is
                        // touched by this thread alone.
                        std::lock_guard lock(mutex);
                        player.Acknowledged = sequence;
                        ++answered;
                    }
                }
            });
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(150, 1500)(random)));
        // Killed before the flag is set, so the savers are still sending when the process dies.
        // The other order would let them finish their saves first and leave hardly any in flight.
        server->Kill();
        killed = true;
        // The threads hold references to this round's client, flag and mutex, so they must end
        // before the round's scope does.
        for (std::thread& saver : savers) {
            saver.join();
        }
    }
    // One start more than there are rounds: the check at the top of a round covers the kill before
    // it, and this one covers the last kill.
    auto server = Start(rounds);
    ExpectAcknowledgedStored(HttpClient(server->Port()), rounds);
    // Without a single answered save the checks above would pass without proving anything.
    EXPECT_GT(answered, 0);
    // The figure the reliability run reports.
    std::printf("server kill rounds on %s: %d, saves answered 200: %lld, none lost\n",
                testing::StoreName(GetParam()).c_str(), rounds, static_cast<long long>(answered));
}

DEEPVEIN_ON_EVERY_STORE(ServerKillTest);

}  // namespace
}  // namespace deepvein::backend

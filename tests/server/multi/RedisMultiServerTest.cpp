// Three deepvein-server processes on one PostgreSQL and one Redis, as behind a load balancer:
// saves through any of them land on every server's leaderboards, bans and revocations hold
// everywhere, sign-in limits count over all three, and killing one loses no acknowledged save.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "server/backend/redis/RedisClient.h"
#include "server/identity/Sodium.h"
#include "server/leaderboard/LeaderboardEntry.h"
#include "tests/server/leaderboard/ReferenceOrder.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/HttpClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TestRedis.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;
using testing::ClientResponse;
using testing::HttpClient;
using testing::ServerProcess;

// The first test names servers 0, 1 and 2 by index and leaves two running, so a change here needs
// a change there.
constexpr std::size_t kServers = 3;
// ExpectBoardsMatch compares whole boards with a query limited to 100 rows, so players and extra
// entries together must not exceed that.
constexpr int kPlayers = 24;
const std::size_t kTaps = StatisticIndex(protocol::LeaderboardStatistic::Taps);
const std::size_t kGold = StatisticIndex(protocol::LeaderboardStatistic::TotalMinedGold);

// What the test knows of one account: its credentials and its last save answered with 200, from
// which the expected boards are computed.
struct Player {
    std::string Uid;
    std::string Email;
    std::string Bearer;
    std::string Refresh;
    std::int64_t Sequence = 0;  // the last acknowledged
    LeaderboardEntry Acknowledged;
};

// Starts three server processes on one database and one Redis, with a client for each at the same
// index. Save records what the servers acknowledged, and ExpectBoardsMatch compares that record
// with what the running servers show.
class RedisMultiServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _store = testing::TestStore::Create(testing::StoreKind::Postgres);
        const auto redis = testing::TestRedisUrl();
        const auto program = testing::ServerProgram();
        if (!_store || !redis || !program) {
            GTEST_SKIP() << "needs the test PostgreSQL, the test Redis and the server program "
                            "(the server_redis_suite test runs this)";
        }
        _program = *program;
        // Shared by the servers and the admin commands. A test reads the Redis address back as
        // _flags[3], so the order of the first four items matters.
        _flags = {"--database-url",
                  _store->DatabaseUrl(),
                  "--leaderboard",
                  *redis,
                  "--password-cost",
                  "min",
                  "--access-log",
                  "off",
                  "--threads",
                  "4",
                  "--new-accounts-per-hour",
                  "1000"};
        // One key for all: a token from one server is good on the others.
        _environment = {"DEEPVEIN_TOKEN_KEY=" + Base64UrlEncode(RandomBytes(32))};
        for (std::size_t i = 0; i < kServers; ++i) {
            // Each server gets its own data directory and log, which leaves the database and Redis
            // as what they share.
            const std::string dir = _store->DataDir() + "/server" + std::to_string(i);
            std::filesystem::create_directories(dir);
            std::vector<std::string> args = _flags;
            args.insert(args.end(), {"--data-dir", dir});
            _servers.push_back(
                std::make_unique<ServerProcess>(_program, args, _environment, dir + "/log"));
            _clients.emplace_back(_servers.back()->Port());
        }
    }

    // Picks among the first _alive clients, so the servers that stop must be the last ones. The
    // fixed seed of _random repeats the choices.
    HttpClient& Random() { return _clients[_random() % _alive]; }

    // NewPlayer expects 200 for an address not seen before, so the first sign-in also creates the
    // account.
    ClientResponse SignIn(HttpClient& client, const std::string& email,
                          const std::string& password = "correct horse") {
        return client.Post("/identity/v1/accounts:signIn",
                           {{"email", email}, {"password", password}});
    }

    Player NewPlayer(int i) {
        Player player;
        player.Email = "p" + std::to_string(i) + "@b.org";
        const auto id = SignIn(Random(), player.Email);
        EXPECT_EQ(id.Status, 200) << id.Body;
        // The identity token may go to another server than the one that issued it, which works
        // because they share the token key.
        const auto session =
            Random().Post("/identity/v1/session", {{"idToken", id.Json()["idToken"]}});
        EXPECT_EQ(session.Status, 200) << session.Body;
        player.Uid = session.Json()["uid"];
        player.Bearer = session.Json()["sessionToken"];
        player.Refresh = session.Json()["refreshToken"];
        return player;
    }

    ClientResponse Save(HttpClient& client, Player& player, std::int64_t sequence,
                        const protocol::StatisticSync& statistic) {
        auto document = testing::MakeDocument("Player " + player.Uid, player.Email, statistic);
        const auto answer = client.Send("PUT", "/db/v1/players/" + player.Uid, document.dump(),
                                        {{"Authorization", "Bearer " + player.Bearer},
                                         {"Content-Type", "application/json"},
                                         {"Save-Sequence", std::to_string(sequence)}});
        // A refused save, or one that throws before an answer, leaves the record as it was, so the
        // expected boards follow acknowledged saves alone.
        if (answer.Status == 200) {
            player.Sequence = sequence;
            // The body has been sent already; this changes the local copy from which the expected
            // entry is made.
            document["System"]["AuthUID"] = player.Uid;
            player.Acknowledged = EntryFromDocument(player.Uid, document);
        }
        return answer;
    }

    ClientResponse Query(HttpClient& client, const Player& caller, std::size_t statistic) {
        const auto orderBy =
            protocol::LeaderboardOrderBy(protocol::kLeaderboardStatistics[statistic]);
        nlohmann::json order = nlohmann::json::array();
        for (const auto& field : orderBy) {
            order.push_back(field);
        }
        // Leaves out banned players and asks for 100 rows. The bearer token tells the server whose
        // own rank to add.
        return client.Post("/db/v1/players:query",
                           {{"where", {{"System.Ban", false}}}, {"orderBy", order}, {"limit", 100}},
                           caller.Bearer);
    }

    // Every live server's top-100 and the callers' ranks equal the reference sort of what was
    // acknowledged (and `extra`, stored behind the servers' backs); retried for `patience`.
    void ExpectBoardsMatch(const std::vector<Player>& players, const std::set<std::string>& banned,
                           std::vector<LeaderboardEntry> extra = {},
                           std::chrono::milliseconds patience = 1s) {
        std::vector<LeaderboardEntry> entries = std::move(extra);
        for (const Player& player : players) {
            entries.push_back(player.Acknowledged);
            // Bans are made outside the saves, so the flag comes from the test's own set and not
            // from the saved document.
            entries.back().Banned = banned.contains(player.Uid);
        }
        for (const std::size_t statistic : {kTaps, kGold}) {
            const auto expected = testing::ReferenceOrder(entries, statistic);
            for (std::size_t s = 0; s < _alive; ++s) {
                // Needs at least six players. Player 5 is the one banned later and must then get
                // no rank; player 0 is the one saving when a server is killed.
                for (const Player* caller : {&players[0], &players[5]}) {
                    const auto position = std::find(expected.begin(), expected.end(), caller->Uid);
                    const nlohmann::json rank =
                        position == expected.end()
                            ? nlohmann::json(nullptr)
                            : nlohmann::json(position - expected.begin() + 1);
                    std::vector<std::string> shown;
                    nlohmann::json answer;
                    // The time allowed starts anew for each server, caller and statistic. The
                    // query runs at least once and the loop ends at the first match, so a board
                    // that is already right costs no waiting.
                    const auto deadline = std::chrono::steady_clock::now() + patience;
                    do {
                        answer = Query(_clients[s], *caller, statistic).Json();
                        shown.clear();
                        for (const auto& row : answer["rows"]) {
                            shown.push_back(row["System"]["AuthUID"]);
                        }
                    } while ((shown != expected || answer["own"]["rank"] != rank) &&
                             std::chrono::steady_clock::now() < deadline);
                    // Checks the last answer after the loop, so a failure prints what the server
                    // showed when time ran out.
                    EXPECT_EQ(shown, expected) << "server " << s << " statistic " << statistic;
                    EXPECT_EQ(answer["own"]["rank"], rank) << "server " << s;
                }
            }
        }
    }

    // Members are destroyed in reverse order, so the clients and servers go before the store they
    // use.
    std::unique_ptr<testing::TestStore> _store;
    std::string _program;
    std::vector<std::string> _flags;
    std::vector<std::string> _environment;
    std::vector<std::unique_ptr<ServerProcess>> _servers;
    std::vector<HttpClient> _clients;
    std::size_t _alive = kServers;
    std::mt19937 _random{42};
};

TEST_F(RedisMultiServerTest, ManyServersAnswerAsOne) {
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(NewPlayer(i));
    }
    // Saves through random servers, with ties and an out-of-date save refused.
    for (int round = 1; round <= 4; ++round) {
        for (Player& player : players) {
            protocol::StatisticSync statistic;
            // In the last round the score is one of seven values, 0 to 24 in steps of 4, so 24
            // players must tie.
            statistic.Taps = static_cast<std::int64_t>(_random() % 7) * round;
            // Here the mantissa comes first and the exponent second, the reverse of
            // LeaderboardKey. Twelve combinations for 24 players force ties, and the exponents go
            // beyond 32 bits.
            statistic.TotalMinedGold = {1.0 + static_cast<double>(_random() % 3),
                                        static_cast<std::int64_t>(_random() % 4) * 100'000'000'000};
            ASSERT_EQ(Save(Random(), player, round, statistic).Status, 200);
        }
    }
    // This player's last save had sequence 4, so 2 is refused. The boards checked next must not
    // show the refused statistics.
    EXPECT_EQ(Save(Random(), players[1], 2, {}).Status, 409);
    ExpectBoardsMatch(players, {});

    // A ban through one server's settings empties the player from every board.
    std::string output;
    std::vector<std::string> ban = _flags;
    // The command runs as a separate process on the same database and Redis. None of the running
    // servers is told directly, yet each must drop the player.
    ban.insert(ban.end(),
               {"--data-dir", _store->DataDir() + "/server0", "admin", "ban", players[5].Uid});
    ASSERT_EQ(testing::RunProgram(_program, ban, _environment, output), 0) << output;
    ExpectBoardsMatch(players, {players[5].Uid});

    // Every server tells the database's time.
    std::vector<std::int64_t> times;
    for (auto& client : _clients) {
        times.push_back(client.Get("/api/v2/get_server_time.php").Json()["ServerTime"]);
    }
    // The clock may tick between the three requests, so a difference of one is allowed.
    EXPECT_LE(*std::max_element(times.begin(), times.end()) -
                  *std::min_element(times.begin(), times.end()),
              1);

    // Wrong passwords spread over the servers lock the account as one server would.
    ASSERT_EQ(SignIn(_clients[0], "lock@b.org").Status, 200);
    // The wrong passwords go to servers 0, 1, 2, 0, 1, so no server sees more than two. Refusing
    // the right password everywhere afterwards shows that the count is shared.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(
            SignIn(_clients[static_cast<std::size_t>(i) % kServers], "lock@b.org", "wrong horse")
                .Status,
            401);
    }
    for (auto& client : _clients) {
        EXPECT_EQ(SignIn(client, "lock@b.org").Status, 429);
    }

    // Two devices refresh one token at once through different servers: one refresh, one answer.
    const auto first =
        _clients[0].Post("/identity/v1/session:refresh", {{"refreshToken", players[2].Refresh}});
    // The calls run one after the other, so this one presents a token that was already used and
    // must still get the very same body.
    const auto second =
        _clients[1].Post("/identity/v1/session:refresh", {{"refreshToken", players[2].Refresh}});
    ASSERT_EQ(first.Status, 200);
    EXPECT_EQ(second.Body, first.Body);

    // Signing out through one server stops the session token on every server within a second.
    const Player& leaving = players[3];
    ASSERT_EQ(_clients[2]
                  .Post("/identity/v1/session:signOut", {{"refreshToken", leaving.Refresh}})
                  .Status,
              204);
    for (auto& client : _clients) {
        int status = 0;
        // Each server gets its own second, starting when its turn comes; the loop ends at the
        // first 401.
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        do {
            status = client.Get("/db/v1/players/" + leaving.Uid, leaving.Bearer).Status;
        } while (status != 401 && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(status, 401);
    }

    // Kill one server in the middle of saves: every acknowledged save is there, and the other
    // two keep answering.
    std::atomic<bool> saving{true};
    std::atomic<int> answered{0};
    // The thread changes players[0] through Save, so the main thread must leave that player alone
    // until the join. The counter and the flag are atomic because both threads use them.
    std::thread saver([&] {
        HttpClient doomed(_servers[2]->Port());
        // Starts above the four rounds of saves. Taps equals the sequence, so the stored score
        // tells which save won.
        for (std::int64_t sequence = 10; saving; ++sequence) {
            protocol::StatisticSync statistic;
            statistic.Taps = sequence;
            try {
                if (Save(doomed, players[0], sequence, statistic).Status != 200) {
                    break;
                }
                ++answered;
            } catch (const std::runtime_error&) {
                break;  // killed before this connection was made
            }
        }
    });
    // Kill it once saves are flowing, however slow this machine is.
    const auto flowing = std::chrono::steady_clock::now() + 20s;
    // The time limit keeps a server that stops answering from hanging the test.
    while (answered < 20 && std::chrono::steady_clock::now() < flowing) {
        std::this_thread::sleep_for(5ms);
    }
    // The kill comes before the flag is cleared, so the thread is still free to send saves when
    // the server dies.
    _servers[2]->Kill();
    saving = false;
    saver.join();
    // Takes server 2 out of Random and ExpectBoardsMatch, which use the first _alive clients.
    _alive = 2;
    const std::int64_t acknowledged = players[0].Sequence;
    for (std::size_t s = 0; s < _alive; ++s) {
        for (const Player& player : players) {
            // This player signed out above, so its token would get 401. The banned player is not
            // skipped and must still be able to read its document.
            if (player.Uid == leaving.Uid) {
                continue;
            }
            const auto stored = _clients[s].Get("/db/v1/players/" + player.Uid, player.Bearer);
            ASSERT_EQ(stored.Status, 200) << stored.Body;
            // The killed server may have stored one save more than it answered, so a higher
            // sequence is fine; a lower one would mean an acknowledged save was lost.
            EXPECT_GE(std::stoll(stored.Headers.at("save-sequence")), player.Sequence);
        }
    }
    EXPECT_GT(acknowledged, 10);
    // A save the killed server committed without answering may be on the boards; the next
    // acknowledged one settles it.
    ASSERT_EQ(Save(_clients[0], players[0], acknowledged + 100, {}).Status, 200);
    ExpectBoardsMatch(players, {players[5].Uid});
}

TEST_F(RedisMultiServerTest, ReindexTakesAnImportAndLostBoardsComeBack) {
    std::vector<Player> players;
    // Eight players cover the callers 0 and 5 that ExpectBoardsMatch uses.
    for (int i = 0; i < 8; ++i) {
        players.push_back(NewPlayer(i));
        protocol::StatisticSync statistic;
        statistic.Taps = i * 3;
        ASSERT_EQ(Save(Random(), players.back(), 1, statistic).Status, 200);
    }
    ExpectBoardsMatch(players, {});

    // An import goes into the database behind the servers' backs; reindex shows it.
    std::vector<SaveRequest> imported;
    std::vector<LeaderboardEntry> importedEntries;
    for (int i = 0; i < 5; ++i) {
        protocol::StatisticSync statistic;
        // Imported scores run from 10 to 14, among the players' 0 to 21. The third import and
        // player 4 both have 12, so the identifier decides between them.
        statistic.Taps = 10 + i;
        const std::string uid = "imported" + std::to_string(i);
        auto document = testing::MakeDocument("Imported", uid + "@b.org", statistic);
        // Set before the text is made, so the stored document and the entry carry the same
        // identifier.
        document["System"]["AuthUID"] = uid;
        SaveRequest request;
        request.Uid = uid;
        request.Text = document.dump();
        request.Entry = EntryFromDocument(uid, document);
        request.Sequence = 1;
        imported.push_back(request);
        importedEntries.push_back(request.Entry);
    }
    // Writes straight to the database, so the boards in Redis do not know these players until the
    // reindex.
    _store->Open()->ImportDocuments(imported);
    std::string output;
    std::vector<std::string> reindex = _flags;
    reindex.insert(reindex.end(),
                   {"--data-dir", _store->DataDir() + "/server0", "admin", "reindex"});
    ASSERT_EQ(testing::RunProgram(_program, reindex, _environment, output), 0) << output;
    // Eight players and five imports make 13: the reindex counts everyone in the database, not
    // just the new ones.
    EXPECT_NE(output.find("reindexed 13 players"), std::string::npos) << output;
    ExpectBoardsMatch(players, {}, importedEntries);

    // Redis loses everything (a flush, a restart without persistence): the servers notice at
    // their next poll and rebuild by themselves.
    RedisClient redis(ParseRedisUrl(_flags[3]));
    RedisCommand drop = {"DEL"};
    // The prefix limits the loss to the leaderboard keys of this test; other keys in Redis stay.
    for (const auto& key : redis.Run({"KEYS", redis.KeyPrefix() + "lb:*"}).Items) {
        drop.push_back(key.Text);
    }
    // The command word is the first item, so a size above one means that keys were found. DEL
    // without a key would be an error.
    ASSERT_GT(drop.size(), 1u);
    redis.Run(drop);
    // No reindex is run here. The longer wait gives the servers time to notice the loss and fill
    // the boards again, imports included.
    ExpectBoardsMatch(players, {}, importedEntries, 20s);
}

}  // namespace
}  // namespace deepvein::backend

// Three deepvein-server processes on one PostgreSQL and one Redis, as behind a load balancer:
// saves through any of them land on every server's leaderboards, bans and revocations hold
// everywhere, sign-in limits count over all three, and killing one loses no acknowledged save.

#include <stdexcept>
#include <thread>

#include "server/backend/redis/RedisClient.h"
#include "tests/server/multi/SharedServersTest.h"
#include "tests/server/support/TestRedis.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;
using testing::ClientResponse;
using testing::HttpClient;
using testing::Player;

constexpr std::size_t kServers = 3;
constexpr int kPlayers = 24;

class RedisMultiServerTest : public testing::SharedServersTest {
protected:
    void SetUp() override {
        if (!StartServers(kServers, testing::TestRedisUrl())) {
            GTEST_SKIP() << "needs the test PostgreSQL, the test Redis and the server program "
                            "(the server_redis_suite test runs this)";
        }
    }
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
        statistic.Taps = 10 + i;
        const std::string uid = "imported" + std::to_string(i);
        auto document = testing::MakeDocument("Imported", uid + "@b.org", statistic);
        document["System"]["AuthUID"] = uid;
        SaveRequest request;
        request.Uid = uid;
        request.Text = document.dump();
        request.Entry = EntryFromDocument(uid, document);
        request.Sequence = 1;
        imported.push_back(request);
        importedEntries.push_back(request.Entry);
    }
    _store->Open()->ImportDocuments(imported);
    std::string output;
    std::vector<std::string> reindex = _flags;
    reindex.insert(reindex.end(),
                   {"--data-dir", _store->DataDir() + "/server0", "admin", "reindex"});
    ASSERT_EQ(testing::RunProgram(_program, reindex, _environment, output), 0) << output;
    EXPECT_NE(output.find("reindexed 13 players"), std::string::npos) << output;
    ExpectBoardsMatch(players, {}, importedEntries);

    // Redis loses everything (a flush, a restart without persistence): the servers notice at
    // their next poll and rebuild by themselves.
    RedisClient redis(ParseRedisUrl(RedisUrl()));
    RedisCommand drop = {"DEL"};
    for (const auto& key : redis.Run({"KEYS", redis.KeyPrefix() + "lb:*"}).Items) {
        drop.push_back(key.Text);
    }
    ASSERT_GT(drop.size(), 1u);
    redis.Run(drop);
    ExpectBoardsMatch(players, {}, importedEntries, 20s);
}

}  // namespace
}  // namespace deepvein::backend

// Three deepvein-server processes on one PostgreSQL and a Redis primary with a replica under
// Sentinel. The primary is killed while players save: the sentinels promote the replica, the
// servers follow by themselves, saves never stop, and the boards (checked against the reference
// sort once rebuilt), lockouts and revocations carry on. DEEPVEIN_FAILOVER_ROUNDS kills that
// many primaries in turn (the speed run's long form); one by default.

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "server/backend/redis/RedisClient.h"
#include "tests/server/multi/SharedServersTest.h"
#include "tests/server/support/TestRedis.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::HttpClient;
using testing::Player;

constexpr std::size_t kServers = 3;
constexpr int kPlayers = 12;
constexpr int kFirstSaver = 6;  // players from here on save throughout
// A loaded two-core machine: the sentinels alone take 2 s to call a primary down.
constexpr auto kPatience = 60s;

int Rounds() {
    const char* rounds = std::getenv("DEEPVEIN_FAILOVER_ROUNDS");
    return rounds != nullptr ? std::max(1, std::atoi(rounds)) : 1;
}

template <class Condition>
bool WaitFor(Condition&& condition, Clock::duration patience = kPatience) {
    const auto deadline = Clock::now() + patience;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

class SentinelFailoverTest : public testing::SharedServersTest {
protected:
    void SetUp() override {
        _sentinels = testing::TestSentinelsStarted();
        if (!_sentinels || !StartServers(kServers, _sentinels->Url)) {
            GTEST_SKIP() << "needs the test PostgreSQL, the test sentinels and the server program "
                            "(the server_redis_failover test runs this)";
        }
        _sentinel = ParseRedisUrl(_sentinels->Url).Sentinels.front();
    }

    // The primary as the first sentinel names it now (nothing while it cannot say).
    std::optional<RedisEndpoint> Primary() const {
        try {
            RedisClient sentinel(
                ParseRedisUrl("redis://" + _sentinel.Host + ":" + std::to_string(_sentinel.Port)));
            const RedisReply reply =
                sentinel.Run({"SENTINEL", "get-master-addr-by-name", "deepvein"});
            if (reply.Items.size() != 2) {
                return std::nullopt;
            }
            return RedisEndpoint{reply.Items[0].Text, std::stoi(reply.Items[1].Text)};
        } catch (const RedisError&) {
            return std::nullopt;
        }
    }

    static std::string Info(const RedisEndpoint& at, const std::string& section) {
        RedisClient redis(ParseRedisUrl("redis://" + at.Host + ":" + std::to_string(at.Port)));
        return redis.Run({"INFO", section}).Text;
    }

    static bool Has(const std::string& info, const std::string& line) {
        return info.find(line + "\r\n") != std::string::npos;
    }

    // kill -9 of the primary's process once the replica has what it wrote so far (what it takes
    // afterwards, the saves in flight, may be lost); returns where it was.
    RedisEndpoint KillPrimary() {
        const auto primary = Primary();
        EXPECT_TRUE(primary);
        RedisClient direct(
            ParseRedisUrl("redis://" + primary->Host + ":" + std::to_string(primary->Port)));
        EXPECT_EQ(direct.Run({"WAIT", "1", "10000"}).Integer, 1);
        const std::string info = Info(*primary, "server");
        const auto at = info.find("process_id:");
        EXPECT_NE(at, std::string::npos);
        const pid_t pid = std::stoi(info.substr(at + 11));
        EXPECT_EQ(kill(pid, SIGKILL), 0);
        return *primary;
    }

    // Started again as it was first started; the sentinels make it a replica of the new primary.
    void Restart(const RedisEndpoint& at) {
        std::string output;
        ASSERT_EQ(testing::RunProgram(
                      "/bin/sh", {_sentinels->Dir + "/restart-" + std::to_string(at.Port) + ".sh"},
                      {}, output),
                  0)
            << output;
        EXPECT_TRUE(WaitFor([&] {
            try {
                const std::string info = Info(at, "replication");
                return Has(info, "role:slave") && Has(info, "master_link_status:up");
            } catch (const RedisError&) {
                return false;
            }
        })) << "the restarted Redis did not follow the new primary";
    }

    std::optional<testing::TestSentinels> _sentinels;
    RedisEndpoint _sentinel;
};

// Players kFirstSaver.. save through the servers in turn until stopped; every answer must be 200.
class Savers {
public:
    Savers(std::vector<Player>& players, std::vector<HttpClient>& clients) {
        for (int t = 0; t < 2; ++t) {
            _threads.emplace_back([this, t, &players, &clients] {
                std::size_t turn = static_cast<std::size_t>(t);
                while (!_stop) {
                    if (_paused) {
                        _idle[t] = true;
                        std::this_thread::sleep_for(5ms);
                        continue;
                    }
                    _idle[t] = false;
                    Player& player = players[static_cast<std::size_t>(kFirstSaver + t * 3 +
                                                                      static_cast<int>(turn % 3))];
                    protocol::StatisticSync statistic;
                    statistic.Taps = static_cast<std::int64_t>(turn * 7 % 1000);
                    statistic.TotalMinedGold = {1.5, static_cast<std::int64_t>(turn % 50)};
                    const auto answer = testing::SharedServersTest::Save(
                        clients[turn % clients.size()], player, player.Sequence + 1, statistic);
                    if (answer.Status == 200) {
                        ++_acknowledged;
                    } else {
                        std::lock_guard lock(_mutex);
                        _failures.push_back(std::to_string(answer.Status) + " " + answer.Body);
                    }
                    ++turn;
                }
            });
        }
    }
    ~Savers() {
        _stop = true;
        for (auto& thread : _threads) {
            thread.join();
        }
    }

    int Acknowledged() const { return _acknowledged; }
    // Waits until both have finished their save in flight.
    void Pause() {
        _paused = true;
        WaitFor([this] { return _idle[0] && _idle[1]; });
    }
    void Resume() { _paused = false; }
    std::vector<std::string> Failures() {
        std::lock_guard lock(_mutex);
        return _failures;
    }

private:
    std::atomic<bool> _stop{false};
    std::atomic<bool> _paused{false};
    std::atomic<bool> _idle[2] = {false, false};
    std::atomic<int> _acknowledged{0};
    std::mutex _mutex;
    std::vector<std::string> _failures;
    std::vector<std::thread> _threads;
};

TEST_F(SentinelFailoverTest, ThePrimaryDiesAndPlayGoesOn) {
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(NewPlayer(i));
        protocol::StatisticSync statistic;
        statistic.Taps = i * 5;
        ASSERT_EQ(Save(Random(), players.back(), 1, statistic).Status, 200);
    }
    // Signed out before any kill: refused on every server ever after.
    ASSERT_EQ(_clients[0]
                  .Post("/identity/v1/session:signOut", {{"refreshToken", players[3].Refresh}})
                  .Status,
              204);
    ExpectBoardsMatch(players, {}, {}, 15s);

    Savers savers(players, _clients);
    const int rounds = Rounds();
    std::vector<double> failoverSeconds;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        savers.Resume();
        const int before = savers.Acknowledged();
        ASSERT_TRUE(WaitFor([&] { return savers.Acknowledged() >= before + 20; }));

        // An account locked just before the kill, from an address of this round's own (ten
        // failures from one address lock the address too).
        const std::string locked = "lock" + std::to_string(round) + "@b.org";
        ASSERT_EQ(SignIn(_clients[0], locked).Status, 200);
        HttpClient stranger(_servers[1]->Port(), "127.0.0." + std::to_string(10 + round));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(SignIn(stranger, locked, "wrong horse").Status, 401);
        }

        const RedisEndpoint old = KillPrimary();
        const auto killed = Clock::now();
        ASSERT_TRUE(WaitFor([&] {
            const auto now = Primary();
            return now && !(*now == old);
        })) << "no failover";
        failoverSeconds.push_back(std::chrono::duration<double>(Clock::now() - killed).count());

        // The lock holds on every server, once each has found the new primary.
        for (auto& client : _clients) {
            int status = 0;
            EXPECT_TRUE(WaitFor([&] {
                status = SignIn(client, locked).Status;
                return status != 503;
            }));
            EXPECT_EQ(status, 429);
        }
        const int during = savers.Acknowledged();
        ASSERT_TRUE(WaitFor([&] { return savers.Acknowledged() >= during + 20; }));
        Restart(old);

        // A sign-out after the failover reaches every server too.
        Player leaving = NewPlayer(100 + round);
        ASSERT_EQ(_clients[2]
                      .Post("/identity/v1/session:signOut", {{"refreshToken", leaving.Refresh}})
                      .Status,
                  204);
        for (std::size_t s = 0; s < _alive; ++s) {
            for (const Player* gone : {&players[3], &leaving}) {
                int status = 0;
                EXPECT_TRUE(WaitFor(
                    [&] {
                        status =
                            _clients[s].Get("/db/v1/players/" + gone->Uid, gone->Bearer).Status;
                        return status == 401;
                    },
                    15s));  // read four times a second; generous for a loaded machine
                EXPECT_EQ(status, 401) << "server " << s;
            }
        }

        // Saves the old primary took but had not passed on are back once the boards are rebuilt.
        savers.Pause();
        ExpectBoardsMatch(players, {}, {}, kPatience);
        EXPECT_EQ(savers.Failures(), std::vector<std::string>{});
    }
    std::sort(failoverSeconds.begin(), failoverSeconds.end());
    std::cout << "primary killed " << rounds << " times; a new primary named after a median of "
              << failoverSeconds[failoverSeconds.size() / 2] << " s (longest "
              << failoverSeconds.back() << " s)\n";
}

}  // namespace
}  // namespace deepvein::backend

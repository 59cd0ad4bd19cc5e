/*
 * Starts the servers, drives them over HTTP and keeps in each Player what the servers have
 * confirmed. StartServers has to succeed first, since it fills the clients and the live count that
 * the other helpers index by. Players come from NewPlayer, and Save turns each confirmed document
 * into a leaderboard entry. ExpectBoardsMatch sorts those entries with ReferenceOrder and polls
 * each live server until its answer agrees or time runs out.
 */
#pragma once

// Several deepvein-server processes on one PostgreSQL and one shared Redis, as behind a load
// balancer, and what the tests of them share: players signing in and saving through any server,
// and every server's boards checked against the reference sort of what was acknowledged.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "server/identity/Sodium.h"
#include "server/leaderboard/LeaderboardEntry.h"
#include "tests/server/leaderboard/ReferenceOrder.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/HttpClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend::testing {

// Positions in kLeaderboardStatistics, as Query expects them; ExpectBoardsMatch checks these two
// boards.
inline const std::size_t kTaps = StatisticIndex(protocol::LeaderboardStatistic::Taps);
inline const std::size_t kGold = StatisticIndex(protocol::LeaderboardStatistic::TotalMinedGold);

// Sequence and Acknowledged change together in Save, on a 200. Until then Acknowledged is a
// default entry without the player's uid, so a player should have saved once before
// ExpectBoardsMatch sees it.
struct Player {
    std::string Uid;
    std::string Email;
    std::string Bearer;
    std::string Refresh;
    std::int64_t Sequence = 0;  // the last acknowledged
    LeaderboardEntry Acknowledged;
};

class SharedServersTest : public ::testing::Test {
protected:
    // Starts `servers` servers on a fresh PostgreSQL schema and `redisUrl`; false (the test
    // skips) when the test PostgreSQL, the Redis or the server program is missing.
    bool StartServers(std::size_t servers, const std::optional<std::string>& redisUrl) {
        _store = TestStore::Create(StoreKind::Postgres);
        const auto program = ServerProgram();
        if (!_store || !redisUrl || !program) {
            return false;
        }
        _program = *program;
        // RedisUrl() reads the fourth element, so the first four must keep their places. The data
        // directory is left out here because it differs for each server.
        _flags = {"--database-url",
                  _store->DatabaseUrl(),
                  "--leaderboard",
                  *redisUrl,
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
        for (std::size_t i = 0; i < servers; ++i) {
            const std::string dir = _store->DataDir() + "/server" + std::to_string(i);
            std::filesystem::create_directories(dir);
            std::vector<std::string> args = _flags;
            args.insert(args.end(), {"--data-dir", dir});
            // Both vectors grow in step: _clients[i] talks to _servers[i].
            _servers.push_back(
                std::make_unique<ServerProcess>(_program, args, _environment, dir + "/log"));
            _clients.emplace_back(_servers.back()->Port());
        }
        _alive = servers;
        return true;
    }

    const std::string& RedisUrl() const { return _flags[3]; }

    // Needs a successful StartServers, as the modulo is by zero before it. With three alive it
    // picks index 0 to 2. The generator is unguarded, so call this from one thread only.
    HttpClient& Random() { return _clients[_random() % _alive]; }

    ClientResponse SignIn(HttpClient& client, const std::string& email,
                          const std::string& password = "correct horse") {
        return client.Post("/identity/v1/accounts:signIn",
                           {{"email", email}, {"password", password}});
    }

    Player NewPlayer(int i) {
        Player player;
        player.Email = "p";  // appended, not "p" + …: GCC 12 warns falsely on that (-Wrestrict)
        player.Email += std::to_string(i);
        player.Email += "@b.org";
        const auto id = SignIn(Random(), player.Email);
        EXPECT_EQ(id.Status, 200) << id.Body;
        const auto session =
            Random().Post("/identity/v1/session", {{"idToken", id.Json()["idToken"]}});
        EXPECT_EQ(session.Status, 200) << session.Body;
        player.Uid = session.Json()["uid"];
        player.Bearer = session.Json()["sessionToken"];
        player.Refresh = session.Json()["refreshToken"];
        return player;
    }

public:
    // Also from the tests' own threads.
    static ClientResponse Save(HttpClient& client, Player& player, std::int64_t sequence,
                               const protocol::StatisticSync& statistic) {
        auto document = MakeDocument("Player " + player.Uid, player.Email, statistic);
        const auto answer = client.Send("PUT", "/db/v1/players/" + player.Uid, document.dump(),
                                        {{"Authorization", "Bearer " + player.Bearer},
                                         {"Content-Type", "application/json"},
                                         {"Save-Sequence", std::to_string(sequence)}});
        if (answer.Status == 200) {
            player.Sequence = sequence;
            // Set after the body was sent, so it affects only the entry derived on the next line.
            document["System"]["AuthUID"] = player.Uid;
            player.Acknowledged = EntryFromDocument(player.Uid, document);
        }
        return answer;
    }

    // The bearer matters beyond access: the answer's own rank is that of the caller.
    static ClientResponse Query(HttpClient& client, const Player& caller, std::size_t statistic) {
        const auto orderBy =
            protocol::LeaderboardOrderBy(protocol::kLeaderboardStatistics[statistic]);
        nlohmann::json order = nlohmann::json::array();
        for (const auto& field : orderBy) {
            order.push_back(field);
        }
        return client.Post("/db/v1/players:query",
                           {{"where", {{"System.Ban", false}}}, {"orderBy", order}, {"limit", 100}},
                           caller.Bearer);
    }

protected:
    // Every live server's top-100 and the callers' ranks equal the reference sort of what was
    // acknowledged (and `extra`, stored behind the servers' backs); retried for `patience`.
    void ExpectBoardsMatch(const std::vector<Player>& players, const std::set<std::string>& banned,
                           std::vector<LeaderboardEntry> extra = {},
                           std::chrono::milliseconds patience = std::chrono::seconds(1)) {
        std::vector<LeaderboardEntry> entries = std::move(extra);
        for (const Player& player : players) {
            entries.push_back(player.Acknowledged);
            // The flag comes from the given set, whatever the acknowledged entry holds; entries in
            // extra keep their own.
            entries.back().Banned = banned.contains(player.Uid);
        }
        for (const std::size_t statistic : {kTaps, kGold}) {
            const auto expected = ReferenceOrder(entries, statistic);
            for (std::size_t s = 0; s < _alive; ++s) {
                // Needs at least six players.
                for (const Player* caller : {&players[0], &players[5]}) {
                    const auto position = std::find(expected.begin(), expected.end(), caller->Uid);
                    // Ranks count from 1, so the first in the reference order expects 1; a caller
                    // missing from it expects null.
                    const nlohmann::json rank =
                        position == expected.end()
                            ? nlohmann::json(nullptr)
                            : nlohmann::json(position - expected.begin() + 1);
                    std::vector<std::string> shown;
                    nlohmann::json answer;
                    // The patience starts afresh for every statistic, server and caller. With
                    // three servers that is 2 x 3 x 2 = 12 waits, so 15 s each can add up to 180 s
                    // on failure.
                    const auto deadline = std::chrono::steady_clock::now() + patience;
                    // Asks at least once, even with no patience, and rows and rank must be right
                    // in the same answer. After a timeout the expectations below report the last
                    // answer.
                    do {
                        answer = Query(_clients[s], *caller, statistic).Json();
                        shown.clear();
                        for (const auto& row : answer["rows"]) {
                            shown.push_back(row["System"]["AuthUID"]);
                        }
                    } while ((shown != expected || answer["own"]["rank"] != rank) &&
                             std::chrono::steady_clock::now() < deadline);
                    EXPECT_EQ(shown, expected) << "server " << s << " statistic " << statistic;
                    EXPECT_EQ(answer["own"]["rank"], rank) << "server " << s;
                }
            }
        }
    }

    // Declared before the servers and so destroyed after them: members go in reverse order.
    std::unique_ptr<TestStore> _store;
    std::string _program;
    std::vector<std::string> _flags;
    std::vector<std::string> _environment;
    std::vector<std::unique_ptr<ServerProcess>> _servers;
    std::vector<HttpClient> _clients;
    // Live servers are the first _alive indexes, so a test that stops some must take them from the
    // end and lower this.
    std::size_t _alive = 0;
    // A fixed seed: the same calls pick the same servers in every run.
    std::mt19937 _random{42};
};

}  // namespace deepvein::backend::testing

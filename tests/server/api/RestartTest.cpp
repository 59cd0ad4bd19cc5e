// A restart at 100,000 players: the leaderboards come back answer for answer, saves made through
// the server included, and while they load the server refuses leaderboard queries and says
// "starting", never answering with a partial board.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "server/admin/AdminCommand.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using protocol::LeaderboardStatistic;
using testing::StoreTest;
using testing::TestServer;

// The waiting loop of the test also passes when loading ends before its first query, so this
// number decides how likely a refusal is to be seen, not whether the test passes.
constexpr int kPlayers = 100'000;

// A pure function of its input: each run writes the same players, and the test can work out an id
// again. Distinct inputs give distinct outputs, so no two players share an id. Unsigned arithmetic
// wraps, so the overflow here is well defined.
std::uint64_t Mix(std::uint64_t x) {  // splitmix64
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Small documents, written as text for speed: every statistic, with ties among the counters.
void WritePlayers(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < kPlayers; ++i) {
        // Sixteen inputs belong to each player: player 2 with k = 3 draws Mix(35). The exponents
        // below use k + 100 and so share inputs with the player six places on, which does no harm,
        // as the values need only be repeatable and spread out.
        const auto bits = [&](int k) { return Mix(static_cast<std::uint64_t>(i) * 16 + k); };
        auto big = [&](int k) {
            // Mantissas run from 1.0 to 9.999 and exponents from 0 to 59, so a remainder of 4500
            // gives 5.5, and no imported amount reaches the 9.5e70 that the test saves later.
            return fmt::format(R"({{"Mantissa":{},"Exponent":{}}})",
                               1.0 + static_cast<double>(bits(k) % 9000) / 1000.0,
                               bits(k + 100) % 60);
        };
        // Doubled braces are fmt's way to write a single one. Each player takes exactly one line,
        // as the import reads JSON lines. A counter taken modulo 100 leaves about 1000 players on
        // each value, more than the 500 rows of a page, so the order among ties has to survive the
        // restart too.
        out << fmt::format(
            R"({{"System":{{"AuthUID":"p{:x}","PlayerName":"Player {}"}},"Statistic":{{)"
            R"("TotalMinedGold":{},"Taps":{},"MaxMinedPerSecond":{},"MaxMinedPerTap":{},)"
            R"("CatchGolds":{},"CompletedQuests":{},"ActivatedBoosts":{},"ActivatedEquipments":{},)"
            R"("ActivatedTimerBonus":{},"PlayTime":{}}}}})"
            "\n",
            bits(0), i, big(1), bits(2) % 1'000'000, big(3), big(4), bits(5) % 1000, bits(6) % 100,
            bits(7) % 100, bits(8) % 100, bits(9) % 100, bits(10) % 100'000);
    }
}

nlohmann::json QueryOf(LeaderboardStatistic statistic, int limit) {
    const std::string name = "Statistic." + std::string(protocol::StatisticName(statistic));
    // The exponent comes first: 1.0e4 beats 9.5e3 although its mantissa is smaller.
    nlohmann::json orderBy = protocol::IsBigNumberStatistic(statistic)
                                 ? nlohmann::json{name + ".Exponent", name + ".Mantissa"}
                                 : nlohmann::json{name};
    return {{"where", {{"System.Ban", false}}}, {"orderBy", orderBy}, {"limit", limit}};
}

// Every leaderboard's best 500 and the caller's place in it, as the server sent them.
std::vector<std::string> AllBoards(const testing::HttpClient& client, const std::string& token) {
    std::vector<std::string> bodies;
    for (const LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        const auto answer = client.Post("/db/v1/players:query", QueryOf(statistic, 500), token);
        // The check does not stop the loop: gtest's ASSERT macros need a function returning void.
        EXPECT_EQ(answer.Status, 200) << answer.Body;
        bodies.push_back(answer.Body);
    }
    return bodies;
}

class RestartTest : public StoreTest {};

TEST_P(RestartTest, TheFirstAnswersAfterARestartAreTheOnesBefore) {
    const std::string lines = _store->DataDir() + "/players.jsonl";
    WritePlayers(lines);
    {
        // The inner scope closes this storage before a server opens the same store.
        const auto storage = _store->Open();
        std::string output;
        ASSERT_EQ(RunAdminCommand(*storage, {"admin", "import", lines}, output), 0) << output;
        // Player 0's id, since bits(0) is Mix(0) for i = 0. The queries ask for players who are
        // not banned, so a ban lost in the restart could change a board.
        storage->SetBanned(fmt::format("p{:x}", Mix(0)), true);
    }
    testing::Session ann;
    std::vector<std::string> before;
    {
        TestServer server(*_store);
        ann = server.SignIn("ann@b.org");
        const auto bob = server.SignIn("bob@b.org");
        // Saves the restart must bring back from the store: to the top, a forced one, a fall.
        protocol::StatisticSync high;
        // Above every import, whose taps end at 999,999, while the 50 quests land in the middle of
        // the imported ties.
        high.Taps = 5'000'000;
        high.TotalMinedGold = {9.5, 70};
        high.CompletedQuests = 50;
        ASSERT_EQ(server.Save(ann, testing::MakeDocument("Ann", "ann@b.org", high), 1).Status, 200);
        ASSERT_EQ(server.Save(bob, testing::MakeDocument("Bob", "bob@b.org", high), 1).Status, 200);
        protocol::StatisticSync low;
        low.PlayTime = 99'999;
        ASSERT_EQ(server.Save(bob, testing::MakeDocument("Bob", "bob@b.org", low), 0, true).Status,
                  200);
        before = AllBoards(server.Client(), ann.SessionToken);
        // Pins down that index 1 is the Taps board, which the comparison after the restart relies
        // on.
        ASSERT_NE(before[1].find(R"("Taps":5000000)"), std::string::npos);
    }

    DeepveinServer restarted(_store->Config());
    // Ann does not sign in again: the token from the first server has to hold on this one.
    ASSERT_NO_THROW(restarted.Start());
    testing::HttpClient client(restarted.Port());
    const auto taps = QueryOf(LeaderboardStatistic::Taps, 500);
    bool ready = false;
    while (!ready) {
        // Everything else is served meanwhile.
        EXPECT_EQ(client.Get("/db/v1/players/" + ann.Uid, ann.SessionToken).Status, 200);
        const auto health = client.Get("/healthz");
        const auto answer = client.Post("/db/v1/players:query", taps, ann.SessionToken);
        if (answer.Status == 200) {
            // Compared as raw text, so a row missing, moved or written differently fails.
            EXPECT_EQ(answer.Body, before[1]) << "the first answer is the whole board";
            ready = true;
            continue;
        }
        ASSERT_EQ(answer.Status, 503) << answer.Body;
        EXPECT_TRUE(answer.Headers.contains("retry-after"));
        EXPECT_TRUE(answer.Json().contains("error"));
        if (health.Status == 503) {
            EXPECT_EQ(health.Json()["status"], "starting");
            EXPECT_TRUE(health.Headers.contains("retry-after"));
        }
    }
    EXPECT_EQ(client.Get("/healthz").Json()["status"], "ok");
    EXPECT_EQ(AllBoards(client, ann.SessionToken), before);
}

DEEPVEIN_ON_EVERY_STORE(RestartTest);

}  // namespace
}  // namespace deepvein::backend

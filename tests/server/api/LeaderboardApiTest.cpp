// The leaderboard query end to end: the whitelist, the rows' fields, ranks, and the order of
// 10,000 stored players against a reference sort after a restart.

#include <gtest/gtest.h>

#include <thread>

#include "protocol/LeaderboardStatistic.h"
#include "tests/server/leaderboard/ReferenceOrder.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using protocol::LeaderboardStatistic;
using testing::MakeDocument;
using testing::StoreTest;
using testing::TestServer;

// Drives leaderboard queries over HTTP, against a TestServer started on the fixture's `_store`.
// Each test signs in for a session token and posts a body, mostly built by Query, to
// `/db/v1/players:query`. One test varies that body, one saves three documents through the server,
// and one writes straight to storage before a server exists. The store outlives the server and
// storage objects opened on it, which lets later answers be checked against data written earlier.
nlohmann::json Query(nlohmann::json orderBy, int limit = 100) {
    return {{"where", {{"System.Ban", false}}}, {"orderBy", std::move(orderBy)}, {"limit", limit}};
}

class LeaderboardApiTest : public StoreTest {};

TEST_P(LeaderboardApiTest, RefusesQueriesOutsideTheWhitelist) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    // Each body breaks one rule of an otherwise acceptable query. Limits 0 and 501 sit just
    // outside the range whose upper end, 500, is accepted further down. The last two ask for
    // banned players, or leave out the ban filter altogether.
    const std::vector<nlohmann::json> bad = {
        Query({"System.Email"}),
        Query({"Resources.Gem"}),
        Query({"Statistic.TotalMinedGold.Mantissa"}),
        Query({"Statistic.Taps", "Statistic.PlayTime"}),
        Query({"Statistic.Taps"}, 0),
        Query({"Statistic.Taps"}, 501),
        Query(nlohmann::json::array()),
        {{"where", {{"System.Ban", true}}}, {"orderBy", {"Statistic.Taps"}}, {"limit", 10}},
        {{"orderBy", {"Statistic.Taps"}}, {"limit", 10}},
    };
    for (const auto& query : bad) {
        const auto answer = server.Client().Post("/db/v1/players:query", query, ann.SessionToken);
        EXPECT_EQ(answer.Status, 400) << query.dump();
    }
    // The body is a valid one here, so the 401 can only come from the missing token.
    EXPECT_EQ(server.Client().Post("/db/v1/players:query", Query({"Statistic.Taps"})).Status, 401);
}

TEST_P(LeaderboardApiTest, RowsCarryOnlyTheShownFieldsAndTheCallerGetsItsRank) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    const auto bob = server.SignIn("bob@b.org");
    const auto cid = server.SignIn("cid@b.org");
    // Only Taps is set, so it alone decides the order of the three players.
    auto withTaps = [](const char* name, const char* email, std::int64_t taps) {
        protocol::StatisticSync statistic;
        statistic.Taps = taps;
        return MakeDocument(name, email, statistic);
    };
    ASSERT_EQ(server.Save(ann, withTaps("Ann", "ann@b.org", 10), 1).Status, 200);
    ASSERT_EQ(server.Save(bob, withTaps("Bob", "bob@b.org", 30), 1).Status, 200);
    ASSERT_EQ(server.Save(cid, withTaps("Cid", "cid@b.org", 99), 1).Status, 200);
    // Cid's 99 taps would lead the board. With the ban it is Bob 30, then Ann 10, which gives a
    // count of 2 and rank 2 for Ann; a lost ban would make both 3.
    server.Server().GetStorage().SetBanned(cid.Uid, true);
    server.Restart();  // also shows the index reloads bans from the store

    // Ann's token was issued before the restart, so a 200 also needs her session to outlast it.
    const auto answer =
        server.Client().Post("/db/v1/players:query", Query({"Statistic.Taps"}), ann.SessionToken);
    ASSERT_EQ(answer.Status, 200) << answer.Body;
    const auto body = answer.Json();
    EXPECT_EQ(body["count"], 2);
    EXPECT_EQ(body["own"]["rank"], 2);
    ASSERT_EQ(body["rows"].size(), 2u);
    EXPECT_EQ(body["rows"][0]["System"]["PlayerName"], "Bob");
    EXPECT_EQ(body["rows"][0]["Statistic"]["Taps"], 30);
    for (const auto& row : body["rows"]) {
        // A row holds System and Statistic, and its System holds PlayerName and AuthUID. Checking
        // the sizes catches any extra field, not just an e-mail.
        EXPECT_EQ(row.size(), 2u) << row.dump();
        EXPECT_EQ(row["System"].size(), 2u) << row.dump();
        EXPECT_FALSE(row["System"].contains("Email"));
    }
    EXPECT_EQ(answer.Body.find("@b.org"), std::string::npos);
}

TEST_P(LeaderboardApiTest, OrderMatchesAReferenceSortOfTenThousandPlayers) {
    const auto entries = testing::RandomEntries(10'000, 11);
    {
        // The scope releases this storage before TestServer opens the same store, so the server's
        // boards come from what was stored.
        auto storage = _store->Open();
        // Saved from several threads: commits group, which keeps the test quick.
        auto saveOne = [&](const LeaderboardEntry& entry) {
            protocol::StatisticSync s;
            auto big = [&](LeaderboardStatistic which) {
                const auto& key = entry.Keys[StatisticIndex(which)];
                // Primary is the exponent, which is compared first, and Secondary the mantissa, so
                // they swap places for a struct that takes the mantissa first.
                return BigDoubleStruct{key.Secondary, key.Primary};
            };
            auto count = [&](LeaderboardStatistic which) {
                return entry.Keys[StatisticIndex(which)].Primary;
            };
            s.TotalMinedGold = big(LeaderboardStatistic::TotalMinedGold);
            s.Taps = count(LeaderboardStatistic::Taps);
            s.MaxMinedPerSecond = big(LeaderboardStatistic::MaxMinedPerSecond);
            s.MaxMinedPerTap = big(LeaderboardStatistic::MaxMinedPerTap);
            s.CatchGolds = count(LeaderboardStatistic::CatchGolds);
            s.CompletedQuests = count(LeaderboardStatistic::CompletedQuests);
            s.ActivatedBoosts = count(LeaderboardStatistic::ActivatedBoosts);
            s.ActivatedEquipments = count(LeaderboardStatistic::ActivatedEquipments);
            s.ActivatedTimerBonus = count(LeaderboardStatistic::ActivatedTimerBonus);
            s.PlayTime = count(LeaderboardStatistic::PlayTime);
            const auto document = MakeDocument(*entry.PlayerName, "x@b.org", s);
            // The entry is derived from the document instead of reusing `entry`. The expected
            // order comes from the generated entries, so it holds only if the keys survive the
            // trip through the document.
            SaveRequest save{entry.Uid, document.dump(), EntryFromDocument(entry.Uid, document), 1,
                             false};
            storage->SaveDocument(save);
            if (entry.Banned) {
                storage->SetBanned(entry.Uid, true);
            }
        };
        std::vector<std::thread> writers;
        for (std::size_t t = 0; t < 16; ++t) {
            // `t` is captured by value because the loop goes on changing it while the threads run.
            writers.emplace_back([&, t] {
                // Thread 3 takes entries 3, 19, 35 and so on, so each entry is saved exactly once
                // without a shared counter.
                for (std::size_t i = t; i < entries.size(); i += 16) {
                    saveOne(entries[i]);
                }
            });
        }
        // The threads use `saveOne` and `storage` by reference, so they must end before the scope
        // does.
        for (auto& writer : writers) {
            writer.join();
        }
    }
    TestServer server(*_store);
    const auto caller = server.SignIn("caller@b.org");
    // One plain counter and one big number, which is ordered by two keys.
    for (const LeaderboardStatistic statistic :
         {LeaderboardStatistic::Taps, LeaderboardStatistic::TotalMinedGold}) {
        const auto expected = testing::ReferenceOrder(entries, StatisticIndex(statistic));
        const auto answer = server.Client().Post(
            "/db/v1/players:query", Query(protocol::LeaderboardOrderBy(statistic), 500),
            caller.SessionToken);
        ASSERT_EQ(answer.Status, 200) << answer.Body;
        const auto rows = answer.Json()["rows"];
        ASSERT_EQ(rows.size(), 500u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // ASSERT stops at the first wrong place, since one shifted row would make the
            // following ones fail too.
            ASSERT_EQ(rows[i]["System"]["AuthUID"], expected[i]) << "place " << i + 1;
        }
        EXPECT_TRUE(answer.Json()["own"]["rank"].is_null());  // the caller has no document
    }
}

// TEST_P only defines the tests; they run for the stores that this line supplies.
DEEPVEIN_ON_EVERY_STORE(LeaderboardApiTest);

}  // namespace
}  // namespace deepvein::backend

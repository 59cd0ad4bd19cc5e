// Stores written by the earlier layout (leaderboard keys as columns of `players` on SQLite,
// JSONB documents indexed per leaderboard sort on PostgreSQL) open as they are: the keys move
// to their own table, and saves and starts go on as with a new store.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <pqxx/pqxx>

#include "server/storage/sqlite/SqliteConnection.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

using testing::StoreKind;
using testing::TestStore;

// One row of an old store. The sequence is kept beside the document because the old tables hold it
// in a column of its own.
struct OldPlayer {
    std::string Uid;
    nlohmann::json Document;
    std::int64_t Sequence = 0;
};

// Called once to fill the old store and again to build the expectation, so both calls must give
// equal documents. The two players have different statistics set, so swapped keys would show.
std::vector<OldPlayer> OldPlayers() {
    protocol::StatisticSync first;
    first.Taps = 42;
    first.TotalMinedGold = {2.5, 17};
    protocol::StatisticSync second;
    second.PlayTime = 900;
    // Stored long ago, and the same document on every call.
    auto old = [](nlohmann::json document) {
        // A fixed time keeps the documents equal however far apart the calls are.
        document["System"]["LocalTime"] = 1714566000;
        return document;
    };
    // Distinct sequences reveal a move that mixes up rows or restarts the numbering.
    return {{"old-1", old(testing::MakeDocument("First", "first@b.org", first)), 3},
            {"old-2", old(testing::MakeDocument("Second", "second@b.org", second)), 8}};
}

// Gathers the entries by uid, so comparisons do not depend on the order in which the store visits
// them.
std::map<std::string, LeaderboardEntry> Entries(Storage& storage) {
    std::map<std::string, LeaderboardEntry> entries;
    // std::move is only a cast here: the assignment empties the entry after its uid has already
    // picked the slot.
    storage.ForEachLeaderboardEntry([&](LeaderboardEntry&& e) { entries[e.Uid] = std::move(e); });
    return entries;
}

// The old players as the new layout must show them, and a save after the move.
void ExpectMoved(Storage& storage) {
    std::map<std::string, LeaderboardEntry> expected;
    for (const OldPlayer& player : OldPlayers()) {
        LeaderboardEntry entry = EntryFromDocument(player.Uid, player.Document);
        // EntryFromDocument is not given the sequence, so it is filled in from the row.
        entry.Sequence = player.Sequence;
        expected[player.Uid] = entry;
        const auto stored = storage.LoadDocument(player.Uid);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own next
        // lines.
        ASSERT_TRUE(stored);
        // Compared as parsed JSON, because JSONB does not keep the spacing or key order of the
        // text it was given.
        EXPECT_EQ(nlohmann::json::parse(stored->Text), player.Document);
        EXPECT_EQ(stored->Sequence, player.Sequence);
    }
    // Comparing whole maps also catches entries that are missing or left over.
    EXPECT_EQ(Entries(storage), expected);

    protocol::StatisticSync more;
    more.Taps = 43;
    // Sequence 4 follows the stored 3, so this is the player's ordinary next save. The key must
    // then read 43 instead of the moved 42.
    const auto document = testing::MakeDocument("First", "first@b.org", more);
    ASSERT_TRUE(storage
                    .SaveDocument(
                        {"old-1", document.dump(), EntryFromDocument("old-1", document), 4, false})
                    .Stored);
    EXPECT_EQ(Entries(storage)
                  .at("old-1")
                  .Keys[StatisticIndex(protocol::LeaderboardStatistic::Taps)]
                  .Primary,
              43);
}

TEST(StoreMigrationTest, SqliteStoreOfTheEarlierLayout) {
    const auto store = TestStore::Create(StoreKind::Sqlite);
    {
        // Lives in its own block, so the connection is closed before the store opens the same
        // file.
        SqliteConnection db(store->DataDir() + "/deepvein.sqlite3");
        std::string columns;
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            // Gives two columns per statistic, s0_major and s0_minor, then s1_major and so on.
            columns += fmt::format(", s{0}_major INTEGER NOT NULL, s{0}_minor REAL NOT NULL", i);
        }
        db.Execute(
            "CREATE TABLE players (uid TEXT PRIMARY KEY, sequence INTEGER NOT NULL, document "
            "TEXT NOT NULL, player_name TEXT" +
            columns + ")");
        for (const OldPlayer& player : OldPlayers()) {
            const LeaderboardEntry entry = EntryFromDocument(player.Uid, player.Document);
            std::string values;
            for (std::size_t i = 0; i < kStatisticCount; ++i) {
                // The INSERT names no columns, so these pairs must follow the table's order. fmt
                // prints a double in the shortest form that reads back as the same value, so
                // nothing is lost by putting it in the SQL text.
                values += fmt::format(", {}, {}", entry.Keys[i].Primary, entry.Keys[i].Secondary);
            }
            auto& insert = db.Prepare("INSERT INTO players VALUES (?1, ?2, ?3, ?4" + values + ")");
            insert.Bind(1, player.Uid)
                .Bind(2, player.Sequence)
                .Bind(3, player.Document.dump())
                .Bind(4, entry.PlayerName)
                .Run();
        }
    }
    const auto storage = store->Open();
    ExpectMoved(*storage);
}

TEST(StoreMigrationTest, PostgresStoreOfTheEarlierLayout) {
    const auto store = TestStore::Create(StoreKind::Postgres);
    // No store comes back without a cluster, so the test is skipped instead of failing.
    if (!store) {
        GTEST_SKIP() << "no PostgreSQL cluster (the server_postgres_suite test runs these)";
    }
    {
        pqxx::connection connection(store->DatabaseUrl());
        pqxx::work work(connection);
        work.exec(
            "CREATE TABLE players (uid TEXT PRIMARY KEY, sequence BIGINT NOT NULL, document "
            "JSONB NOT NULL)");
        // One index of the old layout, there so that the last check can see it dropped.
        work.exec(
            "CREATE INDEX players_rank_1 ON players ((COALESCE((document->'Statistic'->>'Taps')"
            "::bigint, 0)) DESC, uid)");
        for (const OldPlayer& player : OldPlayers()) {
            work.exec_params("INSERT INTO players VALUES ($1, $2, $3::jsonb)", player.Uid,
                             player.Sequence, player.Document.dump());
        }
        // Without the commit, the transaction would roll back at the end of the block and the
        // store would open on an empty database.
        work.commit();
    }
    const auto storage = store->Open();
    ExpectMoved(*storage);
    pqxx::connection connection(store->DatabaseUrl());
    pqxx::nontransaction look(connection);
    // to_regclass gives NULL for a name that does not exist, so true means that opening the store
    // removed the old index.
    EXPECT_EQ(look.exec("SELECT to_regclass('players_rank_1') IS NULL")[0][0].as<bool>(), true);
}

}  // namespace
}  // namespace deepvein::backend

// The SQLite store's file: new stores take 16 KB pages (a large import writes a quarter of the
// pages), a store made with another size keeps it (WAL forbids changing it in place), and an
// import lands whole or not at all.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "server/leaderboard/LeaderboardEntry.h"
#include "server/storage/sqlite/SqliteConnection.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

using testing::StoreKind;
using testing::TestStore;

std::int64_t PageSize(const std::string& file) {
    SqliteConnection db(file);
    auto& pragma = db.Prepare("PRAGMA page_size");
    EXPECT_TRUE(pragma.Step());
    return pragma.Int(0);
}

TEST(SqliteStoreFileTest, NewStoresTake16KbPagesAndOldOnesKeepTheirs) {
    const auto fresh = TestStore::Create(StoreKind::Sqlite);
    fresh->Open();
    EXPECT_EQ(PageSize(fresh->DataDir() + "/deepvein.sqlite3"), 16384);

    const auto old = TestStore::Create(StoreKind::Sqlite);
    const std::string file = old->DataDir() + "/deepvein.sqlite3";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA page_size=4096; PRAGMA journal_mode=WAL; "
                               "CREATE TABLE earlier (x INTEGER)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto storage = old->Open();
    const auto document = testing::MakeDocument("Old", "old@b.org");
    EXPECT_TRUE(storage
                    ->SaveDocument(
                        {"old-1", document.dump(), EntryFromDocument("old-1", document), 1, false})
                    .Stored);
    EXPECT_EQ(PageSize(file), 4096);
}

TEST(SqliteStoreFileTest, AnImportThatDoesNotFinishStoresNothing) {
    const auto store = TestStore::Create(StoreKind::Sqlite);
    auto storage = store->Open();
    std::vector<SaveRequest> batch;
    for (int i = 0; i < 2000; ++i) {  // more than the page cache holds back: pages hit the WAL
        const std::string uid = "p" + std::to_string(i);
        const auto document = testing::MakeDocument("P" + std::to_string(i), uid + "@b.org");
        batch.push_back({uid, document.dump(), EntryFromDocument(uid, document), 1, false});
    }
    {
        auto import = storage->BeginImport();
        EXPECT_TRUE(import->Add(batch).empty());
        EXPECT_FALSE(import->KeepsEarlierBatches());
    }  // dropped, as when a later batch fails
    storage.reset();
    storage = store->Open();
    EXPECT_FALSE(storage->LoadDocument("p0"));
    EXPECT_FALSE(storage->LoadDocument("p1999"));
    std::size_t entries = 0;
    storage->ForEachLeaderboardEntry([&](const LeaderboardEntry&) { ++entries; });
    EXPECT_EQ(entries, 0u);
}

}  // namespace
}  // namespace deepvein::backend

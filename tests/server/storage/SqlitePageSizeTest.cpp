// New SQLite stores take 16 KB pages (a large import writes a quarter of the pages); a store
// made with another size keeps it, since WAL forbids changing it in place.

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

TEST(SqlitePageSizeTest, NewStoresTake16KbPagesAndOldOnesKeepTheirs) {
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

}  // namespace
}  // namespace deepvein::backend

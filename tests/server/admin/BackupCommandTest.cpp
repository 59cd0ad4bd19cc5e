// admin backup and restore: a copy of a SQLite store taken while a server saves into it is one
// consistent moment and comes back whole; restore refuses what would break a store.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>

#include "server/admin/AdminCommand.h"
#include "server/storage/sqlite/SqliteConnection.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/TestServer.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

using testing::StoreKind;
using testing::TestServer;
using testing::TestStore;

// The number of saving threads and also of documents, since each writer keeps saving over one uid
// of its own, w0 to w3.
constexpr int kWriters = 4;

// Writer w's document carries its sequence in Taps, so a copy shows whether a document and its
// leaderboard keys come from the same moment.
SaveRequest SaveOf(int writer, std::int64_t sequence) {
    protocol::StatisticSync statistic;
    statistic.Taps = sequence;
    const std::string uid = fmt::format("w{}", writer);
    const auto document = testing::MakeDocument(uid, uid + "@b.org", statistic);
    // The text and the leaderboard entry are made from the same document, and the sequence equals
    // its Taps, so a stored copy can be checked against itself.
    return {uid, document.dump(), EntryFromDocument(uid, document), sequence, false};
}

// Saving threads stopped and joined however the test leaves their scope, so a failing check
// reports instead of ending the run.
struct Writers {
    std::atomic<bool> saving{true};
    std::vector<std::thread> threads;

    ~Writers() {
        // Must come before the joins: the saving loops run for as long as this is true, and join
        // would wait for them without end.
        saving = false;
        for (auto& thread : threads) {
            thread.join();
        }
    }
};

// Runs one admin command on an open store, with the leading word "admin" put in front. Returns the
// exit code, which the tests expect to be 0 when done and 1 when refused; the message goes into
// output.
int Admin(Storage& storage, const std::vector<std::string>& args, std::string& output) {
    std::vector<std::string> line = {"admin"};
    line.insert(line.end(), args.begin(), args.end());
    return RunAdminCommand(storage, line, output);
}

// Four threads save rising sequences through the server's storage while the backup is taken.
// Restored into a new store, the copy must hold one save for each writer that agrees with itself
// and is no older than the last one confirmed before the backup.
TEST(BackupCommandTest, ABackupOfAServingStoreRestoresOneMoment) {
    const auto live = TestStore::Create(StoreKind::Sqlite);
    const std::string file = testing::MakeTempDir() + "/store.backup";
    // The last confirmed sequence of each writer. It is atomic because the writers set it while
    // this thread reads it; beforeBackup belongs to this thread alone.
    std::array<std::atomic<std::int64_t>, kWriters> acknowledged{};
    std::array<std::int64_t, kWriters> beforeBackup{};
    {
        TestServer server(*live);
        Storage& serving = server.Server().GetStorage();
        // Declared after the server and so destroyed before it: the threads are joined while the
        // storage they save into still exists.
        Writers writers;
        for (int w = 0; w < kWriters; ++w) {
            // w is copied because the loop variable changes and ends while the threads run. What
            // is captured by reference outlives them.
            writers.threads.emplace_back([&, w] {
                for (std::int64_t sequence = 1; writers.saving; ++sequence) {
                    // A save that was not stored leaves the last confirmed number as it is, and
                    // the next try uses a higher sequence.
                    if (serving.SaveDocument(SaveOf(w, sequence)).Stored) {
                        acknowledged[static_cast<std::size_t>(w)] = sequence;
                    }
                }
            });
        }
        // Waits until each writer has reached sequence 20, so the backup finds all four documents
        // in place and saving well under way.
        while (std::any_of(acknowledged.begin(), acknowledged.end(),
                           [](const auto& a) { return a.load() < 20; })) {
            std::this_thread::yield();
        }
        // Read before the backup begins, which makes these numbers a lower bound: a save already
        // confirmed must not be missing from the copy. The writers carry on, so it may hold later
        // ones.
        for (int w = 0; w < kWriters; ++w) {
            beforeBackup[static_cast<std::size_t>(w)] = acknowledged[static_cast<std::size_t>(w)];
        }
        // As deepvein-server admin backup does it: its own store on the same file.
        const auto admin = live->Open();
        std::string output;
        EXPECT_EQ(Admin(*admin, {"backup", file}, output), 0) << output;
        EXPECT_EQ(Admin(*admin, {"backup", file}, output), 1) << "an existing file is kept";
    }
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask leaves the permission bits. 0600 lets only the owner read and write the file, which
    // holds whole player documents.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const auto restored = TestStore::Create(StoreKind::Sqlite);
    {
        // This handle ends with the block and the store is opened anew for the checks, so they see
        // what the restore left in the store itself.
        const auto storage = restored->Open();
        std::string output;
        EXPECT_EQ(Admin(*storage, {"restore", file}, output), 0) << output;
        EXPECT_NE(output.find("boards need reindex"), std::string::npos) << output;
    }
    const auto storage = restored->Open();
    std::map<std::string, LeaderboardEntry> entries;
    // std::move is only a cast here, so e.Uid is still whole when it serves as the key; the entry
    // is moved by the assignment that follows.
    storage->ForEachLeaderboardEntry([&](LeaderboardEntry&& e) { entries[e.Uid] = std::move(e); });
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kWriters));
    for (int w = 0; w < kWriters; ++w) {
        const std::string uid = fmt::format("w{}", w);
        const auto document = storage->LoadDocument(uid);
        ASSERT_TRUE(document) << uid;
        EXPECT_GE(document->Sequence, beforeBackup[static_cast<std::size_t>(w)]) << uid;
        const auto parsed = nlohmann::json::parse(document->Text);
        // Taps was set to the sequence when saving, so a difference would mean that text and
        // sequence come from two different saves.
        EXPECT_EQ(parsed["Statistic"]["Taps"], document->Sequence) << uid;
        LeaderboardEntry expected = EntryFromDocument(uid, parsed);
        // EntryFromDocument is not given the sequence, so it is filled in by hand before the whole
        // entry is compared.
        expected.Sequence = document->Sequence;
        EXPECT_EQ(entries.at(uid), expected) << uid;
    }
}

// Each file is wrong in its own way: plain text, no bytes, no file, and a working SQLite database
// with a foreign table. Each must give exit code 1 and a message, and leave the store as it was.
TEST(BackupCommandTest, RestoreRefusesWhatIsNoBackup) {
    const auto store = TestStore::Create(StoreKind::Sqlite);
    const std::string directory = testing::MakeTempDir();
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before restore reads the file. The next line creates its empty file just by opening it.
    std::ofstream(directory + "/garbage") << "not a database at all, only text";
    std::ofstream(directory + "/empty");
    const std::string other = directory + "/other.sqlite3";
    {
        SqliteConnection database(other);  // a SQLite file, but not a store of ours
        database.Execute("CREATE TABLE t (x)");
    }
    const auto storage = store->Open();
    storage->SaveDocument(SaveOf(0, 5));
    for (const std::string& file :
         {directory + "/garbage", directory + "/empty", directory + "/missing", other}) {
        std::string output;
        EXPECT_EQ(Admin(*storage, {"restore", file}, output), 1) << file;
        EXPECT_NE(output.find("restore:"), std::string::npos) << output;
    }
    // Sequence 5 was saved before the four attempts, so none of them replaced or removed the
    // document.
    EXPECT_EQ(storage->LoadDocument("w0")->Sequence, 5);
}

TEST(BackupCommandTest, RestoreWaitsForTheServerToStop) {
    const auto source = TestStore::Create(StoreKind::Sqlite);
    const std::string file = testing::MakeTempDir() + "/store.backup";
    {
        const auto storage = source->Open();
        storage->SaveDocument(SaveOf(0, 1));
        std::string output;
        // The backup itself has to succeed, so that the running server is the reason left for the
        // refusal below.
        ASSERT_EQ(Admin(*storage, {"backup", file}, output), 0) << output;
    }
    const auto target = TestStore::Create(StoreKind::Sqlite);
    TestServer server(*target);
    // w1 exists only in the target and w0 only in the backup, so the two lookups at the end tell
    // whose data the store holds.
    server.Server().GetStorage().SaveDocument(SaveOf(1, 3));
    // A second handle on the store while the server has its own, as a separate admin process would
    // have.
    const auto admin = target->Open();
    std::string output;
    EXPECT_EQ(Admin(*admin, {"restore", file}, output), 1);
    EXPECT_NE(output.find("stop it first"), std::string::npos) << output;
    EXPECT_TRUE(admin->LoadDocument("w1"));
    EXPECT_FALSE(admin->LoadDocument("w0"));
}

TEST(BackupCommandTest, PostgresStoresPointAtTheirOwnTools) {
    const auto store = TestStore::Create(StoreKind::Postgres);
    // Without a cluster there is no store to test against, and the test is skipped instead of
    // failing.
    if (!store) {
        GTEST_SKIP() << "no PostgreSQL cluster (the server_postgres_suite test runs these)";
    }
    const auto storage = store->Open();
    std::string output;
    // The command does not copy a PostgreSQL store itself: it ends with 1 and names the tool to
    // use, pg_dump here and pg_restore for the way back.
    EXPECT_EQ(Admin(*storage, {"backup", testing::MakeTempDir() + "/x"}, output), 1);
    EXPECT_NE(output.find("pg_dump"), std::string::npos) << output;
    EXPECT_EQ(Admin(*storage, {"restore", testing::MakeTempDir() + "/x"}, output), 1);
    EXPECT_NE(output.find("pg_restore"), std::string::npos) << output;
}

}  // namespace
}  // namespace deepvein::backend

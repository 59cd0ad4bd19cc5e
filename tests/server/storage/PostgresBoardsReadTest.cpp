// A save still being committed when the leaderboards are read, as one from a server killed in
// the middle of it: PostgreSQL commits it after its client is gone, and the boards read then
// (a restart's load, a shared rebuild) must hold it, as the documents do.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <pqxx/pqxx>
#include <thread>

#include "server/storage/Storage.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;

SaveRequest SaveOf(const std::string& uid, std::int64_t sequence) {
    const auto document = testing::MakeDocument("Before", uid + "@b.org");
    return {uid, document.dump(), EntryFromDocument(uid, document), sequence, false};
}

// The entry the boards would load for `uid`.
std::optional<LeaderboardEntry> BoardEntry(Storage& storage, const std::string& uid) {
    std::optional<LeaderboardEntry> found;
    storage.ForEachLeaderboardEntry([&](LeaderboardEntry&& entry) {
        if (entry.Uid == uid) {
            found = std::move(entry);
        }
    });
    return found;
}

bool Running(pqxx::connection& connection, const std::string& marker) {
    pqxx::nontransaction work(connection);
    return work
        .exec_params(
            "SELECT EXISTS (SELECT 1 FROM pg_stat_activity WHERE state = 'active' "
            "AND position($1 in query) > 0 AND pid <> pg_backend_pid())",
            marker)[0][0]
        .as<bool>();
}

TEST(PostgresBoardsReadTest, ASaveCommittingWhileTheBoardsAreReadIsInThem) {
    const auto store = testing::TestStore::Create(testing::StoreKind::Postgres);
    if (!store) {
        GTEST_SKIP() << "no PostgreSQL cluster (the server_postgres_suite test runs these)";
    }
    const auto storage = store->Open();
    ASSERT_TRUE(storage->SaveDocument(SaveOf("p1", 1)).Stored);

    // The next save of p1 as one statement that commits by itself, as a batch does, slowed so
    // it is still running when the boards are read.
    constexpr const char* kMarker = "slow save of p1";
    auto slowSave = std::async(std::launch::async, [&] {
        pqxx::connection connection(store->DatabaseUrl());
        pqxx::nontransaction work(connection);
        work.exec(
            std::string("WITH d AS (UPDATE players SET sequence = 2 WHERE uid = 'p1' RETURNING "
                        "uid), k AS (UPDATE leaderboard_keys SET sequence = 2, player_name = "
                        "'After' WHERE uid = 'p1' RETURNING uid) SELECT pg_sleep(1.5), '") +
            kMarker + "' FROM d, k");
    });
    pqxx::connection watcher(store->DatabaseUrl());
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!Running(watcher, kMarker)) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the slow save never started";
        std::this_thread::sleep_for(5ms);
    }

    const auto entry = BoardEntry(*storage, "p1");
    slowSave.get();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Sequence, 2);
    EXPECT_EQ(entry->PlayerName, "After");
    EXPECT_EQ(storage->LoadDocument("p1")->Sequence, 2);
}

}  // namespace
}  // namespace deepvein::backend

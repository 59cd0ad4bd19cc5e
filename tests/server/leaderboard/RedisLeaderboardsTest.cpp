#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/leaderboard/LeaderboardIndex.h"
#include "server/leaderboard/RedisLeaderboards.h"
#include "tests/server/leaderboard/ReferenceOrder.h"
#include "tests/server/support/TestRedis.h"

namespace deepvein::backend {
namespace {

using testing::RandomEntries;
using testing::ReferenceOrder;

// The Redis boards checked against the in-memory index, which is itself checked against the
// reference sort and the tree-built answer: the same calls must answer the same text.
class RedisLeaderboardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto url = testing::TestRedisUrl();
        if (!url) {
            // Skipping in SetUp also skips the test body, so the empty pointers below are not
            // used.
            GTEST_SKIP() << "no test Redis (the server_redis_suite test runs these)";
        }
        _redis = std::make_unique<RedisClient>(ParseRedisUrl(*url));
        _boards = std::make_unique<RedisLeaderboards>(*_redis, std::chrono::milliseconds(0));
    }

    // Both sides must get the same entries in the same order, or a later comparison says nothing
    // about the boards.
    void UpsertBoth(const LeaderboardEntry& entry) {
        _boards->Upsert(entry);
        _model.Upsert(entry);
    }

    void ExpectSamePages(const std::vector<std::string>& callers) {
        for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
            for (const std::size_t limit : {std::size_t{1}, std::size_t{100}, std::size_t{500}}) {
                for (const std::string& caller : callers) {
                    // A failed ASSERT leaves this helper but not the test that called it, so the
                    // test's later steps still run.
                    ASSERT_EQ(LeaderboardAnswerJson(_boards->Page(statistic, limit, caller)),
                              LeaderboardAnswerJson(_model.Page(statistic, limit, caller)))
                        << statistic << " " << limit << " " << caller;
                }
            }
        }
        EXPECT_EQ(_boards->Size(), _model.Size());
    }

    // Takes the identifiers from the JSON answer instead of the page's own fields, so the check
    // covers what a client would read.
    static std::vector<std::string> PageUids(const LeaderboardPage& page) {
        std::vector<std::string> uids;
        const auto answer = nlohmann::json::parse(LeaderboardAnswerJson(page));
        for (const auto& row : answer["rows"]) {
            uids.push_back(row["System"]["AuthUID"]);
        }
        return uids;
    }

    // The boards are built on this client. Members are destroyed in reverse order, so the client
    // has to be declared before them.
    std::unique_ptr<RedisClient> _redis;
    std::unique_ptr<RedisLeaderboards> _boards;
    LeaderboardIndex _model;
};

std::vector<LeaderboardEntry> PlayersWithExtremes() {
    auto entries = RandomEntries(1500, 9);
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const protocol::LeaderboardKey extremes[] = {{kMax, 9.99},
                                                 {kMax, 1.0},
                                                 {kMax - 1, 9.99},
                                                 {(std::int64_t{1} << 53) + 1, 5.0},
                                                 {std::int64_t{1} << 53, 5.0},
                                                 {kMin, -0.0},
                                                 {kMin, 0.0},
                                                 {-1, -3.5}};
    for (std::size_t i = 0; i < std::size(extremes); ++i) {
        for (const std::size_t statistic : {std::size_t{0}, std::size_t{2}}) {
            entries[i].Keys[statistic] = extremes[i];
        }
        entries[i + 20].Keys[1] = {extremes[i].Primary, 0.0};
        entries[i].Banned = false;
    }
    entries[30].PlayerName = "Quote \" \\ back\tslash \x01 \u00e9t\u00e9 \U0001F600";
    entries[31].PlayerName = std::string("bad \xff\xfe byte");
    entries[32].PlayerName.reset();
    entries[33].Keys[0] = {300, 1.0 / 3.0};
    // Keys whose binary prefixes hold what would trip a text reader: a newline, a space, a NUL
    // and a '%'; the second sorts right after the first.
    constexpr std::uint64_t kAwkwardBytes = 0x0A20002525000A20ULL;
    for (std::size_t k = 0; k < 2; ++k) {
        const auto value =
            static_cast<std::int64_t>(~(kAwkwardBytes + k) ^ (std::uint64_t{1} << 63));
        LeaderboardEntry& entry = entries[40 + k];
        entry.Keys[0] = {value, 2.5};
        entry.Keys[1] = {value, 0.0};
        entry.Banned = false;
    }
    return entries;
}

TEST_F(RedisLeaderboardsTest, PagesAndRanksMatchTheIndexAndTheReferenceSort) {
    const auto entries = PlayersWithExtremes();
    for (const auto& entry : entries) {
        UpsertBoth(entry);
    }
    // An unknown caller, two callers near the top and, from the loop below, one banned caller
    // cover the cases for the caller's own rank.
    std::vector<std::string> callers = {"nobody", entries[0].Uid, entries[3].Uid};
    for (const auto& entry : entries) {
        if (entry.Banned) {
            callers.push_back(entry.Uid);
            break;
        }
    }
    ExpectSamePages(callers);
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        auto expected = ReferenceOrder(entries, statistic);
        // A page shows at most 500 rows. Taking the smaller size also keeps resize from filling a
        // shorter list with empty strings.
        expected.resize(std::min<std::size_t>(expected.size(), 500));
        EXPECT_EQ(PageUids(_boards->Page(statistic, 500, "nobody")), expected) << statistic;
    }
}

TEST_F(RedisLeaderboardsTest, BansLeaveAndReturnAndLateSavesAreIgnored) {
    auto entries = RandomEntries(60, 3);
    for (auto& entry : entries) {
        entry.Banned = false;
        UpsertBoth(entry);
    }
    const std::string best = PageUids(_boards->Page(1, 1, "")).at(0);
    // The casts give the braced list one element type, so a single loop body makes the same calls
    // on both implementations.
    for (Leaderboards* boards :
         {static_cast<Leaderboards*>(_boards.get()), static_cast<Leaderboards*>(&_model)}) {
        boards->SetBanned(best, true);
        // Banning an unknown player must not create one; ExpectSamePages compares the sizes too.
        boards->SetBanned("unknown", true);
    }
    EXPECT_NE(PageUids(_boards->Page(1, 1, "")).at(0), best);
    EXPECT_FALSE(_boards->Page(1, 1, best).OwnRank);
    ExpectSamePages({best});

    // A save of a banned player keeps it banned; the sync lifts the ban and bans two others.
    LeaderboardEntry saved = entries[0];
    // The name and the other scores come from entries[0], but the identifier makes this a save of
    // the banned player. Sequence 5 is newer than the 1 that RandomEntries gives.
    saved.Uid = best;
    saved.Sequence = 5;
    saved.Banned = true;
    saved.Keys[1] = {1'000'000, 0.0};
    UpsertBoth(saved);
    ExpectSamePages({best});
    for (Leaderboards* boards :
         {static_cast<Leaderboards*>(_boards.get()), static_cast<Leaderboards*>(&_model)}) {
        // The list is the full set of banned players: the former best is absent, so its ban ends,
        // while the two named players are banned.
        boards->SyncBans({entries[1].Uid, entries[2].Uid, "unknown"});
    }
    // Random Taps stay below 500, so rank 1 shows that the score of 1,000,000 saved during the ban
    // was kept.
    EXPECT_EQ(_boards->Page(1, 1, best).OwnRank, 1u);
    ExpectSamePages({best, entries[1].Uid});

    // An older save arriving after a newer one changes nothing.
    LeaderboardEntry stale = saved;
    // Sequence 4 is older than the stored 5. Had the save been taken, a score of 0 would have cost
    // the player rank 1.
    stale.Sequence = 4;
    stale.Banned = false;
    stale.Keys[1] = {0, 0.0};
    UpsertBoth(stale);
    EXPECT_EQ(_boards->Page(1, 1, best).OwnRank, 1u);
    ExpectSamePages({best});
}

// Two servers on one Redis keep rows for an hour: after every change made through either, both
// must answer what the index answers, and rows no change reached are not read again.
TEST_F(RedisLeaderboardsTest, KeptRowsLastExactlyUntilAChangeReachesThem) {
    RedisLeaderboards first(*_redis, std::chrono::hours(1));
    RedisLeaderboards second(*_redis, std::chrono::hours(1));
    auto entries = RandomEntries(700, 5);  // more than a page can show (500)
    for (auto& entry : entries) {
        entry.Banned = false;
        first.Upsert(entry);
        _model.Upsert(entry);
    }
    const std::string caller = entries[7].Uid;
    auto expectSame = [&](LeaderboardIndex& model, const char* step) {
        for (RedisLeaderboards* boards : {&first, &second}) {
            for (const std::size_t statistic : {std::size_t{1}, std::size_t{0}}) {
                for (const std::size_t limit : {std::size_t{1}, std::size_t{100}}) {
                    ASSERT_EQ(LeaderboardAnswerJson(boards->Page(statistic, limit, caller)),
                              LeaderboardAnswerJson(model.Page(statistic, limit, caller)))
                        << step << ": " << statistic << " " << limit;
                }
            }
        }
    };
    auto save = [&](LeaderboardEntry entry, std::int64_t sequence) {
        entry.Sequence = sequence;
        second.Upsert(entry);
        _model.Upsert(entry);
    };
    expectSame(_model, "filled");

    // The last in Taps stays last: its save cannot reach the shown rows, which stay as read.
    const std::string lastUid = ReferenceOrder(entries, 1).back();
    const auto last = std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& entry) { return entry.Uid == lastUid; });
    const LeaderboardPage before = first.Page(1, 100, caller);
    LeaderboardEntry lower = *last;
    lower.Keys[1] = {-1, 0.0};
    save(lower, 2);
    const LeaderboardPage after = first.Page(1, 100, caller);
    EXPECT_EQ(after.SharedRows, before.SharedRows) << "read again";
    EXPECT_EQ(first.Page(1, 1, caller).SharedRows, before.SharedRows) << "limits share the rows";
    expectSame(_model, "a save below the shown rows");

    LeaderboardEntry best = entries[7];
    best.Keys[1] = {1'000'000, 0.0};
    save(best, 2);
    expectSame(_model, "a save into the shown rows");
    EXPECT_EQ(first.Page(1, 1, caller).OwnRank, 1u);

    LeaderboardEntry renamed = best;
    renamed.PlayerName = "Renamed, the same scores";
    save(renamed, 3);
    expectSame(_model, "a shown player renamed");

    second.SetBanned(caller, true);
    _model.SetBanned(caller, true);
    expectSame(_model, "a shown player banned");
    second.SyncBans({entries[9].Uid});
    _model.SyncBans({entries[9].Uid});
    expectSame(_model, "bans synchronised");

    // A rebuild swaps in other rows for every statistic.
    LeaderboardIndex rebuilt;
    ASSERT_TRUE(second.Rebuild([&](const auto& visit) {
        for (auto entry : entries) {
            entry.Sequence = 10;
            entry.PlayerName = "Rebuilt";
            rebuilt.Upsert(entry);
            visit(entry);
        }
    }));
    expectSame(rebuilt, "rebuilt");

    // Redis lost the versions: kept rows are no longer trusted, and a save after starts them
    // again above any version kept before.
    _redis->Run({"DEL", _redis->KeyPrefix() + "lb:v2:versions"});
    LeaderboardEntry top = entries[11];
    top.Sequence = 11;
    top.Keys[1] = {2'000'000, 0.0};
    second.Upsert(top);
    rebuilt.Upsert(top);
    expectSame(rebuilt, "versions lost");
}

TEST_F(RedisLeaderboardsTest, RebuildSwapsInTheStoreWhileSavesGoOn) {
    EXPECT_FALSE(_boards->Built());
    const auto stored = RandomEntries(3000, 17);
    // Before the rebuild Redis holds a player the store no longer has, and an old save.
    LeaderboardEntry gone = stored[0];
    gone.Uid = "gone";
    _boards->Upsert(gone);
    LeaderboardEntry old = stored[1];
    // Sequence 0 is older than the stored 1, so the rebuild must replace this score of -5 with the
    // stored one.
    old.Sequence = 0;
    old.Keys[1] = {-5, 0.0};
    _boards->Upsert(old);
    const std::string before = LeaderboardAnswerJson(_boards->Page(1, 100, "gone"));

    // Halfway through the store's read, saves arrive: newer ones for players read already and
    // for players still to come, and a ban.
    std::vector<LeaderboardEntry> during;
    for (std::size_t i = 0; i < stored.size(); i += 50) {
        LeaderboardEntry entry = stored[i];
        entry.Sequence = 2;
        entry.PlayerName = "Saved during the rebuild";
        // Stored Taps stay below 500, so these saves lead the board, the highest index first.
        // Sequence 2 must also win when the read later reaches the same player with sequence 1.
        entry.Keys[1] = {static_cast<std::int64_t>(10'000 + i), 0.0};
        during.push_back(entry);
    }
    std::size_t visited = 0;
    std::size_t loaded = 0;
    ASSERT_TRUE(_boards->Rebuild(
        [&](const auto& visit) {
            for (const auto& entry : stored) {
                visit(entry);
                // The count passes the halfway mark once, so the steps inside run a single time,
                // between two visits.
                if (++visited == stored.size() / 2) {
                    // The live boards still answer as before.
                    EXPECT_EQ(LeaderboardAnswerJson(_boards->Page(1, 100, "gone")), before);
                    // A second rebuild meanwhile is refused.
                    EXPECT_FALSE(_boards->Rebuild([](const auto&) {}));
                    for (const auto& entry : during) {
                        _boards->Upsert(entry);
                    }
                    // This player was read near the start, so the ban must also reach the rows
                    // already loaded for the new boards.
                    _boards->SetBanned(stored[2].Uid, true);
                }
            }
        },
        &loaded));
    // The count covers the entries the store handed over, not the saves that arrived meanwhile.
    EXPECT_EQ(loaded, stored.size());
    EXPECT_TRUE(_boards->Built());
    // The model takes the store first, then the saves and the ban. It never gets "gone", so the
    // size check also shows that this player was removed.
    for (const auto& entry : stored) {
        _model.Upsert(entry);
    }
    for (const auto& entry : during) {
        _model.Upsert(entry);
    }
    _model.SetBanned(stored[2].Uid, true);
    ExpectSamePages({"gone", stored[2].Uid, stored[50].Uid});
    EXPECT_FALSE(_boards->Page(1, 1, "gone").OwnRank);
}

// Boards built on another primary (Redis failed over or restarted since, and may have lost the
// last writes) still answer, but are rebuilt once, by whichever server gets there first.
TEST_F(RedisLeaderboardsTest, BoardsFromAnotherPrimaryAnswerUntilRebuilt) {
    const auto entries = RandomEntries(200, 23);
    auto source = [&](const auto& visit) {
        for (const auto& entry : entries) {
            visit(entry);
        }
    };
    EXPECT_FALSE(_boards->Ready());
    EXPECT_TRUE(_boards->NeedsRebuild());
    ASSERT_TRUE(_boards->Rebuild(source));
    EXPECT_TRUE(_boards->Ready());
    EXPECT_TRUE(_boards->Built());
    EXPECT_FALSE(_boards->NeedsRebuild());
    for (const auto& entry : entries) {
        _model.Upsert(entry);
    }

    const std::string marker = _redis->KeyPrefix() + "lb:v2:built";
    _redis->Run({"SET", marker, "the-replication-id-of-an-older-primary 1"});
    EXPECT_FALSE(_boards->Built());
    EXPECT_TRUE(_boards->NeedsRebuild());
    EXPECT_TRUE(_boards->Ready());
    ExpectSamePages({entries[4].Uid});

    // Another server's rebuild is under way: this one waits for it.
    const std::string building = _redis->KeyPrefix() + "lb:v2:building";
    _redis->Run({"SET", building, "1", "PX", "60000"});
    EXPECT_FALSE(_boards->NeedsRebuild());
    EXPECT_FALSE(_boards->Rebuild(source));
    _redis->Run({"DEL", building});

    ASSERT_TRUE(_boards->Rebuild(source));
    EXPECT_TRUE(_boards->Built());
    ExpectSamePages({entries[4].Uid});

    // Redis lost everything: nothing to answer from until the rebuild.
    _redis->Run({"DEL", marker});
    EXPECT_TRUE(_boards->NeedsRebuild());
    EXPECT_FALSE(_boards->Ready());
}

}  // namespace
}  // namespace deepvein::backend

#include <gtest/gtest.h>

#include "server/leaderboard/LeaderboardIndex.h"
#include "tests/server/leaderboard/ReferenceOrder.h"

namespace deepvein::server {
namespace {

using testing::RandomEntries;
using testing::ReferenceOrder;

std::vector<std::string> Uids(const std::vector<LeaderboardEntry>& rows) {
    std::vector<std::string> uids;
    for (const auto& row : rows) {
        uids.push_back(row.Uid);
    }
    return uids;
}

TEST(LeaderboardIndexTest, OrderAndRanksMatchAReferenceSort) {
    const auto entries = RandomEntries(10'000, 7);
    LeaderboardIndex index;
    for (const auto& entry : entries) {
        index.Upsert(entry);
    }
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        const auto expected = ReferenceOrder(entries, statistic);
        EXPECT_EQ(Uids(index.Top(statistic, expected.size() + 10)), expected) << statistic;
        for (std::size_t place : {std::size_t{0}, expected.size() / 2, expected.size() - 1}) {
            EXPECT_EQ(index.Rank(statistic, expected[place]), place + 1);
        }
    }
}

TEST(LeaderboardIndexTest, BannedPlayersLeaveAndReturn) {
    LeaderboardIndex index;
    for (const auto& entry : RandomEntries(50, 3)) {
        auto open = entry;
        open.Banned = false;
        index.Upsert(open);
    }
    const std::string best = index.Top(1, 1).at(0).Uid;
    index.SyncBans({best});
    EXPECT_NE(index.Top(1, 1).at(0).Uid, best);
    EXPECT_FALSE(index.Rank(1, best));
    index.SyncBans({});
    EXPECT_EQ(index.Top(1, 1).at(0).Uid, best);
    EXPECT_EQ(index.Rank(1, best), 1u);
}

TEST(LeaderboardIndexTest, AnOlderSaveArrivingLateIsIgnored) {
    LeaderboardIndex index;
    LeaderboardEntry newer;
    newer.Uid = "a";
    newer.Sequence = 5;
    newer.Keys[1] = {100, 0.0};
    LeaderboardEntry older = newer;
    older.Sequence = 4;
    older.Keys[1] = {1, 0.0};
    index.Upsert(newer);
    index.Upsert(older);
    EXPECT_EQ(index.Top(1, 1).at(0).Keys[1].Primary, 100);
    EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
}  // namespace deepvein::server

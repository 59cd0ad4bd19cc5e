/*
 * Fills leaderboard indexes with players' saves and compares order, ranks and finished answers
 * with results worked out independently. ReferenceOrder gives the expected order for a statistic,
 * and TreeAnswer builds the expected JSON from Top and Rank to hold against what Page yields. The
 * saves reach the index through Upsert, or through Load for the bulk read at a start. In both
 * cases a save's Sequence decides which copy of a player counts, not the order of arrival.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/http/JsonAnswer.h"
#include "server/leaderboard/LeaderboardIndex.h"
#include "tests/server/leaderboard/ReferenceOrder.h"

namespace deepvein::backend {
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
        // Asks for ten rows more than the reference has, so a surplus row would show up too.
        EXPECT_EQ(Uids(index.Top(statistic, expected.size() + 10)), expected) << statistic;
        // Checks the first, middle and last place. Places count from 0 and ranks from 1.
        for (std::size_t place : {std::size_t{0}, expected.size() / 2, expected.size() - 1}) {
            EXPECT_EQ(index.Rank(statistic, expected[place]), place + 1);
        }
    }
}

// A start: saves come in while the store is read, the store's copy of those players may be
// older or newer, and the loaded index must match a reference sort of whichever is newest.
TEST(LeaderboardIndexTest, LoadKeepsTheNewerOfEachEarlySaveAndTheStoresCopy) {
    auto stored = RandomEntries(10'000, 13);
    LeaderboardIndex index;
    // The index is not ready until Load has run, although it accepts saves before that.
    EXPECT_FALSE(index.Ready());

    LeaderboardEntry newer = stored[0];  // saved again while loading
    newer.Sequence = stored[0].Sequence + 1;
    newer.Keys[1] = {1'000'000, 0.0};
    LeaderboardEntry older = stored[1];  // an early save the store already has a later one of
    older.Sequence = stored[1].Sequence - 1;
    // This key differs from the stored one, so the player would stand out of order if the older
    // copy won.
    older.Keys[1] = {2'000'000, 0.0};
    LeaderboardEntry fresh;  // a player the store did not have yet
    fresh.Uid = "zz-new";
    fresh.Sequence = 1;
    fresh.Keys[1] = {500'000, 0.0};
    for (const auto& early : {newer, older, fresh}) {
        index.Upsert(early);
    }
    index.Load(stored);

    EXPECT_TRUE(index.Ready());
    auto expected = stored;
    // Entry 1 stays as stored, because its early save was older. The size grows by one, for the
    // fresh player only.
    expected[0] = newer;
    expected.push_back(fresh);
    EXPECT_EQ(index.Size(), expected.size());
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        const auto order = ReferenceOrder(expected, statistic);
        EXPECT_EQ(Uids(index.Top(statistic, order.size() + 10)), order) << statistic;
        for (std::size_t place : {std::size_t{0}, order.size() / 3, order.size() - 1}) {
            EXPECT_EQ(index.Rank(statistic, order[place]), place + 1) << statistic;
        }
    }
}

TEST(LeaderboardIndexTest, BannedPlayersLeaveAndReturn) {
    LeaderboardIndex index;
    for (const auto& entry : RandomEntries(50, 3)) {
        auto open = entry;
        // Clears any ban the entries came with, so that the only one in play is the one set below.
        open.Banned = false;
        index.Upsert(open);
    }
    const std::string best = index.Top(1, 1).at(0).Uid;
    // The list given is the whole set of bans, not an addition: the empty list below lifts this
    // one.
    index.SyncBans({best});
    EXPECT_NE(index.Top(1, 1).at(0).Uid, best);
    // A banned player has no rank at all, rather than a last place.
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
    // Sequence 4 arrives after 5 and changes nothing. The size stays at 1 because both saves carry
    // the same Uid.
    index.Upsert(older);
    EXPECT_EQ(index.Top(1, 1).at(0).Keys[1].Primary, 100);
    EXPECT_EQ(index.Size(), 1u);
}

// The answer as the route built it before row texts were kept: a tree of rows, dumped.
std::string TreeAnswer(const LeaderboardIndex& index, std::size_t statistic, std::size_t limit,
                       const std::string& caller) {
    // Goes through the public Top and Rank instead of Page, so that the two ways of building an
    // answer can be compared.
    protocol::LeaderboardResult result;
    for (const LeaderboardEntry& entry : index.Top(statistic, limit)) {
        result.Rows.push_back(RowFromEntry(entry));
    }
    // A caller without a rank leaves OwnRank unset, which is written as null.
    if (const auto rank = index.Rank(statistic, caller)) {
        result.OwnRank = static_cast<std::int64_t>(*rank);
    }
    return JsonText(protocol::EncodeLeaderboardResult(result));
}

TEST(LeaderboardIndexTest, PageTextIsTheTreeAnswerByteForByte) {
    auto entries = RandomEntries(300, 11);
    // Names that need escaping, one that is not UTF-8 (replaced, as every answer does), none.
    entries[0].PlayerName = "Quote \" \\ back\tslash \x01 \u00e9t\u00e9 \U0001F600";
    entries[1].PlayerName = std::string("bad \xff\xfe byte");
    entries[2].PlayerName.reset();
    // One third has no exact double, so both ways must write the same long row of digits.
    entries[3].Keys[0] = {300, 1.0 / 3.0};  // a mantissa with every digit
    LeaderboardIndex index;
    for (const auto& entry : entries) {
        index.Upsert(entry);
    }
    const std::string caller = entries[4].Uid;
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        // Against 300 entries these limits ask for a single row, part of the board, and more than
        // there is.
        for (std::size_t limit : {std::size_t{1}, std::size_t{100}, std::size_t{500}}) {
            // One caller is among the entries and the other is unknown, whose own rank must come
            // out as null.
            for (const std::string& who : {caller, std::string("nobody")}) {
                EXPECT_EQ(LeaderboardAnswerJson(index.Page(statistic, limit, who)),
                          TreeAnswer(index, statistic, limit, who))
                    << statistic << " " << limit << " " << who;
            }
        }
    }
    // An empty index still gives a complete answer, with no rows and no rank.
    EXPECT_EQ(LeaderboardAnswerJson(LeaderboardIndex().Page(1, 10, caller)),
              R"({"count":0,"own":{"rank":null},"rows":[]})");
}

TEST(LeaderboardIndexTest, APageShowsThePlayersLatestSave) {
    LeaderboardIndex index;
    LeaderboardEntry entry;
    entry.Uid = "a";
    entry.PlayerName = "Before";
    entry.Sequence = 1;
    entry.Keys[1] = {10, 0.0};
    index.Upsert(entry);
    // Reads the page before the second save, so a row text kept from this first answer would show
    // up as a wrong name below.
    ASSERT_NE(LeaderboardAnswerJson(index.Page(1, 10, "a")).find("Before"), std::string::npos);

    entry.PlayerName = "After";
    entry.Sequence = 2;
    entry.Keys[1] = {20, 0.0};
    index.Upsert(entry);
    EXPECT_EQ(LeaderboardAnswerJson(index.Page(1, 10, "a")), TreeAnswer(index, 1, 10, "a"));
    EXPECT_NE(LeaderboardAnswerJson(index.Page(1, 10, "a")).find("After"), std::string::npos);

    LeaderboardEntry stale = entry;
    stale.PlayerName = "Stale";
    // The sequence falls back from 2 to 1 while the keys stay equal, so only the sequence can keep
    // this name out.
    stale.Sequence = 1;
    index.Upsert(stale);
    EXPECT_EQ(LeaderboardAnswerJson(index.Page(1, 10, "a")).find("Stale"), std::string::npos);
}

// Answers read row texts while saves replace them; under the sanitizers this shows no text is
// freed while an answer still copies it.
TEST(LeaderboardIndexTest, PagesReadWhileSavesReplaceRows) {
    const auto entries = RandomEntries(200, 5);
    LeaderboardIndex index;
    for (const auto& entry : entries) {
        index.Upsert(entry);
    }
    // The readers never pause: saves must still get their turn (a waiting writer goes first).
    std::atomic<bool> saving{true};
    std::vector<std::thread> readers;
    // Readers 0 and 3 both take statistic 0, the one whose keys the saves below keep changing.
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&, r] {
            while (saving.load()) {
                const auto page = index.Page(static_cast<std::size_t>(r % 3), 50, entries[0].Uid);
                EXPECT_LE(page.Count, 50u);
            }
        });
    }
    for (std::int64_t sequence = 2; sequence < 2000; ++sequence) {
        // The 1,998 saves go round the 200 players about ten times, so rows already replaced are
        // replaced again.
        LeaderboardEntry entry = entries[static_cast<std::size_t>(sequence) % entries.size()];
        entry.Sequence = sequence;
        entry.PlayerName = "Saved " + std::to_string(sequence);
        // The remainder keeps the values between 0 and 96, so players move up and down and often
        // tie.
        entry.Keys[0].Primary = sequence % 97;
        index.Upsert(entry);
    }
    // The flag must fall before the joins, since the readers loop until it does and join would
    // otherwise wait forever.
    saving = false;
    for (auto& reader : readers) {
        reader.join();
    }
    // With the readers joined and the saves done, both answers see the same state. The limit of
    // 500 is more than the 200 players, so the whole board is compared.
    EXPECT_EQ(LeaderboardAnswerJson(index.Page(0, 500, entries[0].Uid)),
              TreeAnswer(index, 0, 500, entries[0].Uid));
}

}  // namespace
}  // namespace deepvein::backend

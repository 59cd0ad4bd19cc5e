/*
 * Tests the key by which players are ranked, taken either from the statistics struct or from a
 * player's JSON document. A key compares its exponent first and its mantissa second, and plain
 * counters use the first part alone. The tests check the order of big numbers, the field behind
 * each statistic, that both sources agree, the defaults for absent data and the order of equal
 * keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/LeaderboardKey.h"
#include "protocol/PlayerDocumentJson.h"
#include "tests/protocol/SamplePlayerDocument.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

TEST(LeaderboardKey, BigNumbersOrderByExponentThenMantissa) {
    // Largest first, as a leaderboard lists them.
    const std::vector<BigDoubleStruct> descending = {
        {1.5, 300}, {9.99, 299}, {2.0, 12}, {1.0, 12}, {9.0, 11}, {5.0, 0}, {0.0, 0},
    };
    // Comparing neighbours is enough, as the order carries over from pair to pair. {1.5, 300} must
    // beat {9.99, 299} despite its smaller mantissa, and zero comes last.
    for (std::size_t i = 0; i + 1 < descending.size(); ++i) {
        StatisticSync higher;
        StatisticSync lower;
        higher.TotalMinedGold = descending[i];
        lower.TotalMinedGold = descending[i + 1];
        EXPECT_GT(LeaderboardKeyOf(higher, LeaderboardStatistic::TotalMinedGold),
                  LeaderboardKeyOf(lower, LeaderboardStatistic::TotalMinedGold))
            << i;
    }
}

TEST(LeaderboardKey, EachStatisticReadsItsOwnField) {
    const StatisticSync s = testing::FullPlayerDocument().Statistic;
    using S = LeaderboardStatistic;
    // The key puts the exponent first, while the BigDoubleStruct values above put the mantissa
    // first, so the two kinds of braces read in opposite order.
    EXPECT_EQ(LeaderboardKeyOf(s, S::TotalMinedGold), (LeaderboardKey{120, 9.75}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::MaxMinedPerSecond), (LeaderboardKey{60, 4.5}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::MaxMinedPerTap), (LeaderboardKey{58, 1.25}));
    // Counters fill the first part and leave the mantissa at 0. This value does not fit in 32
    // bits, so a narrowing on the way would show.
    EXPECT_EQ(LeaderboardKeyOf(s, S::Taps), (LeaderboardKey{123456789012, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::CatchGolds), (LeaderboardKey{77, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::CompletedQuests), (LeaderboardKey{31, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::ActivatedBoosts), (LeaderboardKey{12, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::ActivatedEquipments), (LeaderboardKey{9, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::ActivatedTimerBonus), (LeaderboardKey{5, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(s, S::PlayTime), (LeaderboardKey{86400, 0.0}));
}

TEST(LeaderboardKey, JsonDocumentGivesTheSameKeyAsTheStruct) {
    const PlayerDocument document = testing::FullPlayerDocument();
    const json encoded = EncodePlayerDocument(document);
    // Going through the whole list of statistics lets a newly listed one be tested without a
    // change here.
    for (const LeaderboardStatistic statistic : kLeaderboardStatistics) {
        EXPECT_EQ(LeaderboardKeyOf(encoded, statistic),
                  LeaderboardKeyOf(document.Statistic, statistic))
            << StatisticName(statistic);
    }
}

TEST(LeaderboardKey, AbsentStatisticsCountAsZero) {
    // Three depths of absence follow: a big number without its mantissa, which keeps exponent 4, a
    // statistic that is not there, and a document with no "Statistic" at all.
    const json partial = json::parse(R"({"Statistic":{"MaxMinedPerTap":{"Exponent":4}}})");
    EXPECT_EQ(LeaderboardKeyOf(partial, LeaderboardStatistic::MaxMinedPerTap),
              (LeaderboardKey{4, 0.0}));
    EXPECT_EQ(LeaderboardKeyOf(partial, LeaderboardStatistic::Taps), LeaderboardKey{});
    EXPECT_EQ(LeaderboardKeyOf(json::object(), LeaderboardStatistic::TotalMinedGold),
              LeaderboardKey{});
}

TEST(LeaderboardKey, TiesRankByIdentifier) {
    struct Entry {
        LeaderboardKey key;
        std::string uid;
    };
    std::vector<Entry> entries = {
        {{5, 2.0}, "c"}, {{5, 2.0}, "a"}, {{7, 1.0}, "z"}, {{5, 3.0}, "b"}, {{5, 2.0}, "b"},
    };
    // std::sort does not keep the order of equal elements, so the result is fixed only because
    // RanksBefore also compares the identifiers.
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return RanksBefore(x.key, x.uid, y.key, y.uid);
    });
    std::vector<std::string> order;
    for (const Entry& e : entries) {
        order.push_back(e.uid);
    }
    // {7, 1.0} leads by exponent and {5, 3.0} follows by mantissa; the three equal {5, 2.0} keys
    // then stand as "a", "b", "c". That is why "b" appears twice.
    EXPECT_EQ(order, (std::vector<std::string>{"z", "b", "a", "b", "c"}));
}

}  // namespace
}  // namespace deepvein::protocol

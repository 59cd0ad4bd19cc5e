/*
 * Checks that leaderboard keys turned into byte strings sort exactly as the players should rank.
 * Entries come from a grid of extreme keys or from a seeded random set, and one helper encodes
 * each unbanned entry and sorts the strings. The resulting Uid order is compared with an
 * independent reference sort, and then serves in turn as the expected answer for the comparison
 * that builds no strings. Failures therefore point at the encoding, the direct comparison or the
 * prefix width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>

#include "server/leaderboard/RankText.h"
#include "tests/server/leaderboard/ReferenceOrder.h"

namespace deepvein::backend {
namespace {

using protocol::LeaderboardKey;
using testing::RandomEntries;
using testing::ReferenceOrder;

constexpr std::size_t kBig = 0;      // TotalMinedGold
constexpr std::size_t kCounter = 1;  // Taps
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

// The order a byte-ordered sorted set gives: members compared as unsigned bytes.
std::vector<std::string> ByteOrder(const std::vector<LeaderboardEntry>& entries,
                                   std::size_t statistic) {
    const bool big = protocol::IsBigNumberStatistic(protocol::kLeaderboardStatistics[statistic]);
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& entry : entries) {
        if (!entry.Banned) {
            members.emplace_back(RankMember(entry.Keys[statistic], big, entry.Uid), entry.Uid);
        }
    }
    // std::string compares its chars as unsigned, so a byte of 0x80 or above sorts after ASCII.
    // The Uid in the pair decides only if two members are identical.
    std::sort(members.begin(), members.end());
    std::vector<std::string> uids;
    for (const auto& member : members) {
        uids.push_back(member.second);
    }
    return uids;
}

std::vector<LeaderboardEntry> Cross(const std::vector<std::int64_t>& exponents,
                                    const std::vector<double>& mantissas, std::size_t statistic) {
    std::vector<LeaderboardEntry> entries;
    for (const std::int64_t exponent : exponents) {
        for (const double mantissa : mantissas) {
            // Two identifiers per key, one a prefix of the other, for the tie order.
            for (const char* suffix : {"", "x"}) {
                LeaderboardEntry entry;
                // Each key adds two entries, so halving the size gives both the same number: sizes
                // 0 and 1 yield "p0" and "p0x", size 2 starts "p1".
                entry.Uid = "p" + std::to_string(entries.size() / 2) + suffix;
                entry.Keys[statistic] = {exponent, mantissa};
                entries.push_back(entry);
            }
        }
    }
    return entries;
}

// Exponents past 2^53 and at the 64-bit ends: what a double score would round together.
const std::vector<std::int64_t> kExponents = {
    kMin, kMin + 1, -(std::int64_t{1} << 53) - 1, -(std::int64_t{1} << 53),    -1,
    0,    1,        (std::int64_t{1} << 53),      (std::int64_t{1} << 53) + 1, kMax - 1,
    kMax};

TEST(RankTextTest, BigNumbersOrderAsTheReferenceSortAtEveryExtreme) {
    // -0.0 and 0.0 are equal as doubles but differ in the sign bit, so a prefix copying raw bits
    // would split their tie.
    const std::vector<double> mantissas = {
        -DBL_MAX,     -9.5,    -1.0, -DBL_MIN,          -DBL_TRUE_MIN, -0.0,   0.0,
        DBL_TRUE_MIN, DBL_MIN, 1.0,  1.0 + DBL_EPSILON, 9.5,           DBL_MAX};
    const auto entries = Cross(kExponents, mantissas, kBig);
    EXPECT_EQ(ByteOrder(entries, kBig), ReferenceOrder(entries, kBig));
}

TEST(RankTextTest, CountersOrderAsTheReferenceSort) {
    const auto entries = Cross(kExponents, {0.0}, kCounter);
    EXPECT_EQ(ByteOrder(entries, kCounter), ReferenceOrder(entries, kCounter));
}

TEST(RankTextTest, RandomPlayersOrderAsTheReferenceSortOnEveryStatistic) {
    auto entries = RandomEntries(5000, 21);
    for (std::size_t i = 0; i < entries.size(); i += 7) {
        // The unsigned product wraps modulo 2^64, spreading exponents over both signs: i = 7 stays
        // positive, while i = 14 passes 2^63 and turns negative.
        entries[i].Keys[kBig].Primary = static_cast<std::int64_t>(i * 0x9E3779B97F4A7C15ULL);
    }
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        EXPECT_EQ(ByteOrder(entries, statistic), ReferenceOrder(entries, statistic)) << statistic;
    }
}

// The rebuild orders members by comparing keys: it must give the members' own byte order.
TEST(RankTextTest, ComparedWithoutMakingThemMembersSortAsTheirBytes) {
    auto entries = Cross(kExponents, {-9.5, -0.0, 0.0, DBL_MIN, 1.0, 9.5}, kBig);
    const auto more = RandomEntries(2000, 5);
    // Must come before the pointers below are taken, since growing the vector could move the
    // entries.
    entries.insert(entries.end(), more.begin(), more.end());
    for (const std::size_t statistic : {kBig, kCounter}) {
        // Has to agree with the table lookup in ByteOrder, or the two sides would compare
        // different encodings.
        const bool big = statistic == kBig;
        std::vector<const LeaderboardEntry*> order;
        for (const auto& entry : entries) {
            if (!entry.Banned) {
                order.push_back(&entry);
            }
        }
        std::sort(order.begin(), order.end(), [&](const auto* a, const auto* b) {
            return RankMemberBefore(a->Keys[statistic], a->Uid, b->Keys[statistic], b->Uid, big);
        });
        std::vector<std::string> uids;
        for (const auto* entry : order) {
            uids.push_back(entry->Uid);
        }
        EXPECT_EQ(uids, ByteOrder(entries, statistic)) << statistic;
    }
}

TEST(RankTextTest, PrefixesHaveTheirFixedWidth) {
    const LeaderboardKey key{kMin, -0.0};
    EXPECT_EQ(RankPrefix(key, true).size(), kBigRankPrefixBytes);
    EXPECT_EQ(RankPrefix(key, false).size(), kCounterRankPrefixBytes);
    // The Uid follows with no separator, so a fixed prefix width keeps Uid bytes from being
    // compared with key bytes.
    EXPECT_EQ(RankMember(key, false, "uid"), RankPrefix(key, false) + "uid");
}

}  // namespace
}  // namespace deepvein::backend

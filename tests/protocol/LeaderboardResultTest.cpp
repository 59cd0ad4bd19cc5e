/*
 * Checks how a leaderboard row is cut from an encoded player document, and how a whole result
 * travels as JSON. The row tests give encoded documents to LeaderboardRowFromDocument and look at
 * the JSON that comes out. The result tests encode a LeaderboardResult, decode it again and
 * compare. The last table gives hand-written answers to the decoder and expects the path of the
 * member at fault.
 */
#include <gtest/gtest.h>

#include "protocol/LeaderboardResult.h"
#include "protocol/PlayerDocumentJson.h"
#include "tests/protocol/SamplePlayerDocument.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

TEST(LeaderboardResult, RowOfADocumentCarriesNoPrivateField) {
    const PlayerDocument document = testing::FullPlayerDocument();
    const auto row = LeaderboardRowFromDocument(EncodePlayerDocument(document));
    ASSERT_TRUE(row.Ok()) << row.Error().Describe();

    // The row is compared as a whole, so an extra member such as Ban or Version would fail here
    // too.
    const json expected = {
        {"System", {{"AuthUID", "uid-42"}, {"PlayerName", "Player-AB12CD34"}}},
        {"Statistic", EncodeStatistic(document.Statistic)},
    };
    EXPECT_EQ(row.Value(), expected);
    EXPECT_EQ(row.Value().dump().find("example.com"), std::string::npos);
}

TEST(LeaderboardResult, RowOfASparseDocumentIsComplete) {
    // With a bare uid as input the name has to come out as null, and the missing Statistic as a
    // section of default values.
    const auto row = LeaderboardRowFromDocument(json::parse(R"({"System":{"AuthUID":"u1"}})"));
    ASSERT_TRUE(row.Ok());
    EXPECT_TRUE(row.Value()["System"]["PlayerName"].is_null());
    EXPECT_EQ(row.Value()["Statistic"], EncodeStatistic(StatisticSync{}));
}

TEST(LeaderboardResult, RoundTripsWithCountAndOwnRank) {
    LeaderboardResult result;
    result.Rows.push_back({"u1", "Ann", testing::FullPlayerDocument().Statistic});
    result.Rows.push_back({"u2", std::nullopt, StatisticSync{}});
    result.OwnRank = 17;

    const json encoded = EncodeLeaderboardResult(result);
    EXPECT_EQ(encoded["count"], 2);
    EXPECT_EQ(encoded["own"], json({{"rank", 17}}));
    // Passing through dump and parse tests the text form as well as the tree in memory.
    const auto decoded = DecodeLeaderboardResult(json::parse(encoded.dump()));
    ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
    EXPECT_EQ(decoded.Value(), result);
}

TEST(LeaderboardResult, UnrankedCallerTravelsAsNull) {
    const json encoded = EncodeLeaderboardResult(LeaderboardResult{});
    EXPECT_EQ(encoded, json::parse(R"({"rows":[],"count":0,"own":{"rank":null}})"));
    const auto decoded = DecodeLeaderboardResult(encoded);
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.Value().OwnRank, std::nullopt);
}

TEST(LeaderboardResult, RefusesInconsistentAnswers) {
    struct Case {
        const char* answer;
        const char* path;
    };
    // One row announced as 2 fails at /count. A rank of 0 is refused just as text is, so a caller
    // without a rank has to be sent as null. The empty path stands for the answer itself, here an
    // array instead of an object.
    const Case cases[] = {
        {R"({"rows":[{}],"count":2})", "/count"},
        {R"({"rows":{},"count":0})", "/rows"},
        {R"({"rows":[{"Statistic":{"Taps":"many"}}],"count":1})", "/rows/0/Statistic/Taps"},
        {R"({"rows":[],"count":0,"own":{"rank":0}})", "/own/rank"},
        {R"({"rows":[],"count":0,"own":{"rank":"first"}})", "/own/rank"},
        {R"([])", ""},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeLeaderboardResult(json::parse(c.answer));
        ASSERT_FALSE(decoded.Ok()) << c.answer;
        EXPECT_EQ(decoded.Error().Path, c.path) << decoded.Error().Describe();
    }
}

}  // namespace
}  // namespace deepvein::protocol

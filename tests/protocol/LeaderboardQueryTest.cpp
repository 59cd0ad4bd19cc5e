/*
 * Tests the JSON form of a leaderboard query in both directions. One test encodes and parses back
 * a query for each listed statistic, and another fixes the exact JSON that is sent. A table of
 * good and bad queries then checks that a refusal carries the path of the member at fault, and a
 * last test fixes the wording of one reason.
 */
#include <gtest/gtest.h>

#include "protocol/LeaderboardQuery.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

TEST(LeaderboardQuery, EveryStatisticRoundTrips) {
    for (const LeaderboardStatistic statistic : kLeaderboardStatistics) {
        // The limit 250 lies inside the accepted range, which the cases further down show to run
        // from 1 to 500.
        const LeaderboardQuery query{statistic, 250};
        const auto parsed = ParseLeaderboardQuery(EncodeLeaderboardQuery(query));
        // ASSERT stops the test before Value() is called on a failed parse. Error() is read only
        // in the failure message, so it is not touched when the parse succeeds.
        ASSERT_TRUE(parsed.Ok()) << StatisticName(statistic) << ": " << parsed.Error().Describe();
        EXPECT_EQ(parsed.Value(), query);
    }
}

TEST(LeaderboardQuery, EncodesTheWireShape) {
    // Both sides are compared as JSON values, so spacing and the order of object members do not
    // matter. The order inside "orderBy" does: the exponent must come before the mantissa, because
    // that is how big numbers are ranked.
    EXPECT_EQ(EncodeLeaderboardQuery({LeaderboardStatistic::MaxMinedPerTap, 100}),
              json::parse(R"({"where":{"System.Ban":false},
                "orderBy":["Statistic.MaxMinedPerTap.Exponent","Statistic.MaxMinedPerTap.Mantissa"],
                "limit":100})"));
}

TEST(LeaderboardQuery, ParsesGoodAndRefusesBadQueries) {
    struct Case {
        const char* name;
        const char* query;
        const char* errorPath;  // nullptr: accepted
    };
    // The error path shows how far a query got. An "orderBy" entry that is no known path is
    // reported by its position, such as "/orderBy/1", while known paths in a wrong combination are
    // reported as "/orderBy". So a big number needs its exponent and mantissa, in that order, and
    // a counter stands alone. The limit is tested on both sides of its bounds: 1 and 500 pass, 0
    // and 501 fail. The huge limit is the largest unsigned 64-bit value, which would turn into -1
    // if it were converted to a signed one.
    const Case cases[] = {
        {"counter", R"({"where":{"System.Ban":false},"orderBy":["Statistic.PlayTime"],"limit":1})",
         nullptr},
        {"big number",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.TotalMinedGold.Exponent",
             "Statistic.TotalMinedGold.Mantissa"],"limit":500})",
         nullptr},
        {"unknown path", R"({"where":{"System.Ban":false},"orderBy":["System.Email"],"limit":10})",
         "/orderBy/0"},
        {"unknown second path",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.TotalMinedGold.Exponent",
             "Statistic.Deaths"],"limit":10})",
         "/orderBy/1"},
        {"big number path alone",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.TotalMinedGold"],"limit":10})",
         "/orderBy/0"},
        {"exponent alone",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.MaxMinedPerTap.Exponent"],
             "limit":10})",
         "/orderBy"},
        {"mantissa first",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.MaxMinedPerTap.Mantissa",
             "Statistic.MaxMinedPerTap.Exponent"],"limit":10})",
         "/orderBy"},
        {"two statistics mixed",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.MaxMinedPerTap.Exponent",
             "Statistic.TotalMinedGold.Mantissa"],"limit":10})",
         "/orderBy"},
        {"two counters",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps","Statistic.PlayTime"],
             "limit":10})",
         "/orderBy"},
        {"three paths",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps","Statistic.Taps",
             "Statistic.Taps"],"limit":10})",
         "/orderBy"},
        {"no paths", R"({"where":{"System.Ban":false},"orderBy":[],"limit":10})", "/orderBy"},
        {"path not a string", R"({"where":{"System.Ban":false},"orderBy":[7],"limit":10})",
         "/orderBy/0"},
        {"orderBy missing", R"({"where":{"System.Ban":false},"limit":10})", "/orderBy"},
        {"limit 0", R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":0})",
         "/limit"},
        {"limit 501", R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":501})",
         "/limit"},
        {"limit negative",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":-5})", "/limit"},
        {"limit huge",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],
             "limit":18446744073709551615})",
         "/limit"},
        {"limit fractional",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":10.5})", "/limit"},
        {"limit missing", R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"]})",
         "/limit"},
        {"ban filter missing", R"({"orderBy":["Statistic.Taps"],"limit":10})", "/where"},
        {"empty filter", R"({"where":{},"orderBy":["Statistic.Taps"],"limit":10})", "/where"},
        {"ban filter true",
         R"({"where":{"System.Ban":true},"orderBy":["Statistic.Taps"],"limit":10})",
         "/where/System.Ban"},
        {"ban filter not a boolean",
         R"({"where":{"System.Ban":0},"orderBy":["Statistic.Taps"],"limit":10})",
         "/where/System.Ban"},
        {"second filter",
         R"({"where":{"System.Ban":false,"System.Email":"a@b.c"},"orderBy":["Statistic.Taps"],
             "limit":10})",
         "/where/System.Email"},
        {"unknown member",
         R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":10,"offset":5})",
         "/offset"},
        {"not an object", R"(["Statistic.Taps"])", ""},
    };
    for (const Case& c : cases) {
        // json::parse throws on broken text, so the samples have to be valid JSON and each refusal
        // comes from the query parser itself.
        const auto parsed = ParseLeaderboardQuery(json::parse(c.query));
        if (c.errorPath == nullptr) {
            EXPECT_TRUE(parsed.Ok()) << c.name << ": " << parsed.Error().Describe();
        } else {
            // ASSERT ends the whole test at the first bad query that is accepted, since Error()
            // below needs a failed result; the cases after it are then not run. The streamed name
            // tells which case it was.
            ASSERT_FALSE(parsed.Ok()) << c.name;
            EXPECT_EQ(parsed.Error().Path, c.errorPath)
                << c.name << ": " << parsed.Error().Describe();
        }
    }
}

TEST(LeaderboardQuery, UnknownPathIsNamedInTheReason) {
    const auto parsed = ParseLeaderboardQuery(
        json::parse(R"({"where":{"System.Ban":false},"orderBy":["System.Email"],"limit":10})"));
    ASSERT_FALSE(parsed.Ok());
    // The full sentence is compared, so rewording the parser's message, including the quotes
    // around the path, means changing this line too.
    EXPECT_EQ(parsed.Error().Reason, "\"System.Email\" is not a statistic that can be ranked");
}

}  // namespace
}  // namespace deepvein::protocol

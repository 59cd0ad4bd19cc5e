// The leaderboard's rows from a store's answer and the player's local value: order, ties, the
// player's own row and the cut at the last numbered place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/statistics/LeadersList.h"

namespace deepvein {
namespace {

// Just the two fields in which the stored players differ; Answer derives the name from the uid.
struct Stored {
    std::string uid;
    std::int64_t taps;
};

// Copies the rows in the order given, without sorting, so a case can hand over a list that is out
// of order. Without ownRank the store is taken not to know the player's place.
protocol::LeaderboardResult Answer(const std::vector<Stored>& rows,
                                   std::optional<std::int64_t> ownRank = std::nullopt) {
    protocol::LeaderboardResult result;
    for (const Stored& stored : rows) {
        protocol::LeaderboardRow row;
        row.AuthUID = stored.uid;
        row.PlayerName = "Name " + stored.uid;
        row.Statistic.Taps = stored.taps;
        result.Rows.push_back(row);
    }
    result.OwnRank = ownRank;
    return result;
}

// A stored row with the uid "me" stands for this same player, which is how a case puts the player
// among the best. Taps are compared through Counter, so Big stays unset.
LeadersList::Player Me(std::int64_t taps) {
    StatisticValue value;
    value.Type = EnumStatistics::Taps;
    value.Counter = taps;
    return {"me", "Me", value};
}

// "pos name value", own row marked with a star.
std::vector<std::string> Shown(const std::vector<LeadersList::Row>& rows) {
    std::vector<std::string> shown;
    for (const auto& row : rows) {
        shown.push_back(row.PosText + " " + row.Name + " " + std::to_string(row.Value.Counter) +
                        (row.IsCurrentPlayer ? "*" : ""));
    }
    return shown;
}

// One call of LeadersList::Build: stored and ownRank make up the store's answer, local is the
// player's value on this device, and maxPos is the last numbered place.
struct ListCase {
    const char* what;
    std::vector<Stored> stored;
    std::optional<std::int64_t> ownRank;
    std::int64_t local;
    std::int32_t maxPos;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Failures then print the description instead of raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.what;
}

class LeadersListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(LeadersListCases, BuildsTheShownRows) {
    const ListCase& c = GetParam();
    EXPECT_EQ(Shown(LeadersList::Build(Answer(c.stored, c.ownRank), Me(c.local), c.maxPos)),
              c.expected)
        << c.what;
}

// In the third case the stored 12 of "me" gives way to the local 25, which falls between 30 and
// 20: the player is listed once as #2, and the store's rank of 3 is not used. In the first case 5
// is below all three rows and no rank is known, so the extra row has a bare "#".
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadersListCases,
    ::testing::Values(
        ListCase{"outside the best three: three numbered rows and the player's marked below",
                 {{"a", 30}, {"b", 20}, {"c", 10}},
                 std::nullopt,
                 5,
                 3,
                 {"#1 Name a 30", "#2 Name b 20", "#3 Name c 10", "# Me 5*"}},
        ListCase{"the store's rank of the player shows past the numbered rows",
                 {{"a", 30}, {"b", 20}, {"c", 10}},
                 17,
                 5,
                 3,
                 {"#1 Name a 30", "#2 Name b 20", "#3 Name c 10", "#17 Me 5*"}},
        ListCase{"inside the best: listed once, with the local value, at the place it earns",
                 {{"a", 30}, {"me", 12}, {"b", 20}},
                 3,
                 25,
                 3,
                 {"#1 Name a 30", "#2 Me 25*", "#3 Name b 20"}},
        ListCase{"a local value beating the last row takes its place; that row is not shown",
                 {{"a", 30}, {"b", 20}, {"c", 10}},
                 9,
                 15,
                 3,
                 {"#1 Name a 30", "#2 Name b 20", "#3 Me 15*"}},
        ListCase{"equal values: the store's order, the player after the others",
                 {{"a", 20}, {"b", 20}},
                 std::nullopt,
                 20,
                 10,
                 {"#1 Name a 20", "#2 Name b 20", "#3 Me 20*"}},
        ListCase{"an empty answer (no backend) still lists the player",
                 {},
                 std::nullopt,
                 0,
                 10,
                 {"#1 Me 0*"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The values are 9e400, 1e2000 and 5e3, with the player at 2e400. Ordering by mantissa alone would
// put "a" first, and a conversion to double would turn everything but "c" into infinity and lose
// the order between them.
TEST(LeadersList, BigNumbersSortByTheirValueAcrossExponents) {
    protocol::LeaderboardResult answer;
    for (const auto& [uid, gold] : std::vector<std::pair<std::string, BigValue>>{
             {"a", BigValue(9.0, 400)}, {"b", BigValue(1.0, 2000)}, {"c", BigValue(5.0, 3)}}) {
        protocol::LeaderboardRow row;
        row.AuthUID = uid;
        row.PlayerName = uid;
        row.Statistic.TotalMinedGold = gold.ToStruct();
        answer.Rows.push_back(row);
    }
    StatisticValue mine;
    mine.Type = EnumStatistics::TotalMinedGold;
    // Gold is compared through Big, where the tap cases use Counter.
    mine.Big = BigValue(2.0, 400);
    const auto rows = LeadersList::Build(answer, {"me", "Me", mine}, 10);
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(row.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "Me", "c"}));
}

}  // namespace
}  // namespace deepvein

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>

#include "protocol/LeaderboardStatistic.h"
#include "protocol/PlayerDocumentFields.h"

namespace deepvein::protocol {
namespace {

// The leaderboards name and rank the statistics by the document's own fields: each statistic is
// a field of the Statistic section, in the same order, a big number exactly when it ranks as one.
TEST(PlayerDocumentFields, TheLeaderboardStatisticsAreTheStatisticSectionsFields) {
    std::vector<std::pair<std::string, bool>> fields;
    StatisticSync statistic;
    VisitFields(statistic, [&](std::string_view name, const auto& member, FieldBounds) {
        using Member = std::remove_cvref_t<decltype(member)>;
        fields.emplace_back(std::string(name), std::is_same_v<Member, BigDoubleStruct>);
    });
    ASSERT_EQ(fields.size(), kLeaderboardStatistics.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const LeaderboardStatistic s = kLeaderboardStatistics[i];
        EXPECT_EQ(StatisticName(s), fields[i].first);
        EXPECT_EQ(IsBigNumberStatistic(s), fields[i].second) << fields[i].first;
        EXPECT_EQ(StatisticFromName(fields[i].first), s);
    }
}

}  // namespace
}  // namespace deepvein::protocol

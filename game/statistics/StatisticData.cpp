/*
 * Validates the statistics' catalogue: first the leaderboard sizes, then the number of entries,
 * then each entry's name against the enumerator at its place.
 */
#include "game/statistics/StatisticData.h"

#include <string>

#include "game/core/CatalogueCheck.h"
#include "game/statistics/EnumStatistics.h"
#include "protocol/LeaderboardQuery.h"

namespace deepvein {

void Check(const StatisticsCatalogue& catalogue, const CatalogueCheck& check) {
    check.AtLeast("Limit", catalogue.Limit, protocol::kMinLeaderboardLimit);
    // The upper bound is inclusive: a Limit equal to kMaxLeaderboardLimit passes and one more is
    // refused.
    if (catalogue.Limit > protocol::kMaxLeaderboardLimit) {
        check.Refuse("Limit", "is past the leaderboard's " +
                                  std::to_string(protocol::kMaxLeaderboardLimit) + " players");
    }
    check.AtLeast("MaxPos", catalogue.MaxPos, 1);
    // The popups find a statistic's entry at its place in the enumeration.
    if (catalogue.Statistics.size() != kAllStatistics.size()) {
        check.Refuse("Statistics", "lists " + std::to_string(catalogue.Statistics.size()) +
                                       " statistics, not " + std::to_string(kAllStatistics.size()));
    }
    // The size test has to come before this loop, which indexes the list unchecked. Comparing
    // names catches two swapped entries, which the size alone would let through and which would
    // show the wrong label and icon.
    for (const EnumStatistics statistic : kAllStatistics) {
        const auto place = static_cast<std::size_t>(statistic);
        if (catalogue.Statistics[place].Name != ToString(statistic)) {
            check.Item("Statistics", place)
                .Refuse("Name", "is \"" + catalogue.Statistics[place].Name + "\", not " +
                                    std::string(ToString(statistic)));
        }
    }
}

}  // namespace deepvein

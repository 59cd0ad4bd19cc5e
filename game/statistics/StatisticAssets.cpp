/*
 * Holds the statistics catalogue and checks it once on construction, so that Data can later look
 * up an entry directly by its enum value.
 */
#include "game/statistics/StatisticAssets.h"

#include <string>

#include "game/core/ProgrammerError.h"
#include "protocol/LeaderboardQuery.h"

namespace deepvein {

StatisticAssets::StatisticAssets(StatisticsCatalogue catalogue) : _catalogue(std::move(catalogue)) {
    // The size is checked first because the loop below indexes the list through Data, and a
    // shorter list would be read past its end.
    if (_catalogue.Statistics.size() != kAllStatistics.size()) {
        ProgrammerError("statistics.json lists " + std::to_string(_catalogue.Statistics.size()) +
                        " statistics, not " + std::to_string(kAllStatistics.size()));
    }
    for (const EnumStatistics statistic : kAllStatistics) {
        // Position alone links an entry to its statistic, so two swapped entries would show the
        // wrong icon and label.
        if (Data(statistic).Name != ToString(statistic)) {
            ProgrammerError(std::string("statistics.json: expected ") + ToString(statistic) +
                            " at place " + std::to_string(static_cast<int>(statistic)));
        }
    }
    if (_catalogue.Limit < protocol::kMinLeaderboardLimit ||
        _catalogue.Limit > protocol::kMaxLeaderboardLimit || _catalogue.MaxPos < 1) {
        ProgrammerError(
            "statistics.json: Limit must be within the leaderboard's bounds and "
            "MaxPos at least 1");
    }
}

// The enum value is the index, with no bounds check of its own.
const StatisticData& StatisticAssets::Data(EnumStatistics statistic) const {
    return _catalogue.Statistics[static_cast<std::size_t>(statistic)];
}

}  // namespace deepvein

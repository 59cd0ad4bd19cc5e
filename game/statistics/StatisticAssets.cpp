/*
 * Holds the statistics' catalogue and uses the enumerator's number as an unchecked index, relying
 * on the order that Check demands.
 */
#include "game/statistics/StatisticAssets.h"

#include <utility>

namespace deepvein {

StatisticAssets::StatisticAssets(StatisticsCatalogue catalogue)
    : _catalogue(std::move(catalogue)) {}

const StatisticData& StatisticAssets::Data(EnumStatistics statistic) const {
    return _catalogue.Statistics[static_cast<std::size_t>(statistic)];
}

}  // namespace deepvein

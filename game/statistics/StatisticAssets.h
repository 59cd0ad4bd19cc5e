#pragma once

#include "engine/scene/Component.h"
#include "game/statistics/EnumStatistics.h"
#include "game/statistics/StatisticData.h"

namespace deepvein {

// The statistics' catalogue, read at start and kept on the game root for the popups.
class StatisticAssets : public engine::Component {
public:
    // `catalogue` as its loader checked it: the ten statistics in their order.
    explicit StatisticAssets(StatisticsCatalogue catalogue);

    const StatisticsCatalogue& Catalogue() const { return _catalogue; }
    const StatisticData& Data(EnumStatistics statistic) const;

private:
    StatisticsCatalogue _catalogue;
};

}  // namespace deepvein

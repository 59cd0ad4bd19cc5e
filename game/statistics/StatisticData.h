#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// One statistic as the popups show it (assets/data/statistics.json).
struct StatisticData {
    std::string Name;  // the EnumStatistics name, also the localization key of its label
    std::string Icon;  // sprite

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &StatisticData::Name},
                          JsonField{"Icon", &StatisticData::Icon}};
    }
};

// The ten statistics in the order of EnumStatistics, and the leaderboard's sizes: how many
// players are asked for, and the last place shown with its number.
struct StatisticsCatalogue {
    std::int32_t Limit = 0;
    std::int32_t MaxPos = 0;
    std::vector<StatisticData> Statistics;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Limit", &StatisticsCatalogue::Limit},
                          JsonField{"MaxPos", &StatisticsCatalogue::MaxPos},
                          JsonField{"Statistics", &StatisticsCatalogue::Statistics}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const StatisticsCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

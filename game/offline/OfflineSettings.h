#pragma once

#include <cstdint>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// The offline offer's editor values (assets/data/offline.json): the advertisement's multiplier,
// and the gem option's price and multiplier.
struct OfflineSettings {
    std::int32_t AdsReward = 0;
    std::int32_t GemCost = 0;
    std::int32_t GemReward = 0;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"AdsReward", &OfflineSettings::AdsReward},
                          JsonField{"GemCost", &OfflineSettings::GemCost},
                          JsonField{"GemReward", &OfflineSettings::GemReward}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const OfflineSettings& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

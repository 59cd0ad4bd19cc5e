#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// One miner kind of the catalogue (assets/data/miners.json).
struct MinerData {
    std::string Name;     // localization key of the display name
    std::string Icon;     // sprite
    double Cost = 0.0;    // C: price of the first level
    double Profit = 0.0;  // P: gold per second at level 1

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &MinerData::Name}, JsonField{"Icon", &MinerData::Icon},
                          JsonField{"Cost", &MinerData::Cost},
                          JsonField{"Profit", &MinerData::Profit}};
    }
};

// The miners' catalogue: the kinds in display order, the growth factors shared by all, the
// new player's level, and the panel's batch sizes.
struct MinersCatalogue {
    double CostMultiplier = 0.0;    // M: price growth per level
    double ProfitMultiplier = 0.0;  // G: profit growth per level
    std::int32_t DefaultLevel = 0;
    std::int32_t AmountMin = 0;  // batch sizes: the smallest, the threshold, the step
    std::int32_t AmountMax = 0;
    std::int32_t AmountStep = 0;
    std::vector<MinerData> Miners;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"CostMultiplier", &MinersCatalogue::CostMultiplier},
                          JsonField{"ProfitMultiplier", &MinersCatalogue::ProfitMultiplier},
                          JsonField{"DefaultLevel", &MinersCatalogue::DefaultLevel},
                          JsonField{"AmountMin", &MinersCatalogue::AmountMin},
                          JsonField{"AmountMax", &MinersCatalogue::AmountMax},
                          JsonField{"AmountStep", &MinersCatalogue::AmountStep},
                          JsonField{"Miners", &MinersCatalogue::Miners}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const MinersCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

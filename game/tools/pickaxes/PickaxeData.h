#pragma once

#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// The pickaxe's catalogue entry (assets/data/pickaxe.json): its name key, icon, base price and
// per-level growth of the gold per tap; with the factory's price growth and new-player level.
struct PickaxeData {
    std::string Name;  // localization key of the display name
    std::string Icon;
    double Cost = 0.0;            // C: price of the first level
    double Profit = 0.0;          // P: gold per tap grows by P per level
    double CostMultiplier = 0.0;  // M: price grows by M per level
    std::int32_t DefaultLevel = 0;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &PickaxeData::Name},
                          JsonField{"Icon", &PickaxeData::Icon},
                          JsonField{"Cost", &PickaxeData::Cost},
                          JsonField{"Profit", &PickaxeData::Profit},
                          JsonField{"CostMultiplier", &PickaxeData::CostMultiplier},
                          JsonField{"DefaultLevel", &PickaxeData::DefaultLevel}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const PickaxeData& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

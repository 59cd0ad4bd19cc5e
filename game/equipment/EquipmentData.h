#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// One piece of equipment in the catalogue (assets/data/equipment.json): what it multiplies by
// while it runs and what its two offers grant.
struct EquipmentData {
    std::string Name;                        // localization key of the display name
    std::string Icon;                        // sprite
    std::int32_t Bonus = 0;                  // the factor while running
    std::string Description;                 // localization key of a format with "{0}" for Bonus
    std::int32_t AdsReward = 0;              // seconds per advertisement, shown in minutes
    std::int32_t ServerSynchronization = 0;  // extra seconds per advertisement, not shown
    std::int32_t GemCost = 0;                // gems for one gem grant
    std::int32_t GemReward = 0;              // seconds per gem grant, shown in hours

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &EquipmentData::Name},
                          JsonField{"Icon", &EquipmentData::Icon},
                          JsonField{"Bonus", &EquipmentData::Bonus},
                          JsonField{"Description", &EquipmentData::Description},
                          JsonField{"AdsReward", &EquipmentData::AdsReward},
                          JsonField{"ServerSynchronization", &EquipmentData::ServerSynchronization},
                          JsonField{"GemCost", &EquipmentData::GemCost},
                          JsonField{"GemReward", &EquipmentData::GemReward}};
    }
};

// The six pieces, in the order the factory makes them.
struct EquipmentCatalogue {
    EquipmentData Gloves;
    EquipmentData Respirator;
    EquipmentData Helmet;
    EquipmentData WalkieTalkie;
    EquipmentData Rope;
    EquipmentData Safe;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Gloves", &EquipmentCatalogue::Gloves},
                          JsonField{"Respirator", &EquipmentCatalogue::Respirator},
                          JsonField{"Helmet", &EquipmentCatalogue::Helmet},
                          JsonField{"WalkieTalkie", &EquipmentCatalogue::WalkieTalkie},
                          JsonField{"Rope", &EquipmentCatalogue::Rope},
                          JsonField{"Safe", &EquipmentCatalogue::Safe}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const EquipmentCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

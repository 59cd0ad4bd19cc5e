#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// One machine's catalogue entry (assets/data/production.json): its name key, icon, whole-number
// bonus and the key of the description format that shows the bonus as "{0}".
struct ProductionData {
    std::string Name;  // localization key of the display name
    std::string Icon;
    std::int32_t Bonus = 0;
    std::string Description;  // localization key of a format with "{0}" for Bonus

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &ProductionData::Name},
                          JsonField{"Icon", &ProductionData::Icon},
                          JsonField{"Bonus", &ProductionData::Bonus},
                          JsonField{"Description", &ProductionData::Description}};
    }
};

// The four machines as the catalogue lists them.
struct ProductionCatalogue {
    ProductionData DieselGenerator;
    ProductionData OxygenCylinders;
    ProductionData AdditionalMine;
    ProductionData Seismograph;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"DieselGenerator", &ProductionCatalogue::DieselGenerator},
                          JsonField{"OxygenCylinders", &ProductionCatalogue::OxygenCylinders},
                          JsonField{"AdditionalMine", &ProductionCatalogue::AdditionalMine},
                          JsonField{"Seismograph", &ProductionCatalogue::Seismograph}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const ProductionCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

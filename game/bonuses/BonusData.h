#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// One bonus of the catalogue (assets/data/bonuses.json). `Name` is the localization key of its
// title; `Link` is a store package name (review, download) or the community page's address
// without its scheme.
struct BonusData {
    std::string Name;
    std::string Icon;
    std::int32_t Bonus = 0;  // gems granted
    std::string Link;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &BonusData::Name}, JsonField{"Icon", &BonusData::Icon},
                          JsonField{"Bonus", &BonusData::Bonus},
                          JsonField{"Link", &BonusData::Link}};
    }
};

// The four bonuses and the host of the store's app pages.
struct BonusesCatalogue {
    std::string StoreHost;
    BonusData Brodwick;
    BonusData Felloway;
    BonusData Tembrake;
    BonusData Discord;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"StoreHost", &BonusesCatalogue::StoreHost},
                          JsonField{"Brodwick", &BonusesCatalogue::Brodwick},
                          JsonField{"Felloway", &BonusesCatalogue::Felloway},
                          JsonField{"Tembrake", &BonusesCatalogue::Tembrake},
                          JsonField{"Discord", &BonusesCatalogue::Discord}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const BonusesCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein

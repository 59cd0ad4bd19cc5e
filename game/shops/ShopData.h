#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

// A gold pack of the shop (assets/data/shop.json): so many seconds of the miners' income, paid
// by a rewarded video, by gems, or either.
struct GoldShopData {
    std::string Name;          // node name of its row
    std::int32_t Reward = 0;   // seconds of income granted; the bare gold while there is none
    std::int32_t GemCost = 0;  // price of its gem button
    bool PayByAd = false;
    bool PayByGems = false;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &GoldShopData::Name},
                          JsonField{"Reward", &GoldShopData::Reward},
                          JsonField{"GemCost", &GoldShopData::GemCost},
                          JsonField{"PayByAd", &GoldShopData::PayByAd},
                          JsonField{"PayByGems", &GoldShopData::PayByGems}};
    }
};

// A gem pack of the shop, paid by a rewarded video.
struct GemShopData {
    std::string Name;
    std::int32_t Reward = 0;  // gems granted

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &GemShopData::Name},
                          JsonField{"Reward", &GemShopData::Reward}};
    }
};

// Both shops' packs in display order; the shop panel and the two shop popups show the same ones.
struct ShopCatalogue {
    std::vector<GoldShopData> GoldItems;
    std::vector<GemShopData> GemItems;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"GoldItems", &ShopCatalogue::GoldItems},
                          JsonField{"GemItems", &ShopCatalogue::GemItems}};
    }
};

}  // namespace deepvein

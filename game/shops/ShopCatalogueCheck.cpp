/*
 * Holds two separate checks on the shop's catalogue. Check reports on names and on negative gem
 * prices through the CatalogueCheck it is given, while CheckShopCatalogue drops single packs that
 * can't be sold, logs each one and returns the rest.
 */
#include "game/shops/ShopCatalogueCheck.h"

#include <algorithm>
#include <string>

#include "framework/log/Log.h"
#include "game/core/CatalogueCheck.h"

namespace deepvein {
namespace {

// The reason `data` cannot be sold, or null.
const char* Fault(const GoldShopData& data) {
    if (data.Reward <= 0) {
        return "grants no gold";
    }
    if (!data.PayByAd && !data.PayByGems) {
        return "is sold neither for a video nor for gems";
    }
    // The price counts only for packs sold for gems: a video-only pack with GemCost 0 is kept,
    // while one with PayByGems and GemCost 0 is dropped.
    if (data.PayByGems && data.GemCost <= 0) {
        return "has no gem price";
    }
    return nullptr;
}

const char* Fault(const GemShopData& data) {
    return data.Reward <= 0 ? "grants no gems" : nullptr;
}

template <class Pack>
void DropFaulty(std::vector<Pack>& packs) {
    // The remaining packs keep their order, which is the order the shops display them in.
    std::erase_if(packs, [](const Pack& data) {
        const char* fault = Fault(data);
        if (fault != nullptr) {
            Log::Error("shop.json: the pack \"" + data.Name + "\" " + fault + ", left out");
        }
        return fault != nullptr;
    });
}

}  // namespace

void Check(const ShopCatalogue& catalogue, const CatalogueCheck& check) {
    for (std::size_t i = 0; i < catalogue.GoldItems.size(); ++i) {
        check.Item("GoldItems", i).NotEmpty("Name", catalogue.GoldItems[i].Name);
        // Zero is allowed here because a pack sold only for a video has no gem price; a zero price
        // on a gem pack is caught by Fault.
        check.Item("GoldItems", i).AtLeast("GemCost", catalogue.GoldItems[i].GemCost, 0);
    }
    for (std::size_t i = 0; i < catalogue.GemItems.size(); ++i) {
        check.Item("GemItems", i).NotEmpty("Name", catalogue.GemItems[i].Name);
    }
}

ShopCatalogue CheckShopCatalogue(ShopCatalogue catalogue) {
    DropFaulty(catalogue.GoldItems);
    DropFaulty(catalogue.GemItems);
    return catalogue;
}

}  // namespace deepvein

/*
 * Runs CheckShopCatalogue on one catalogue that mixes sellable and unsellable packs, then compares
 * the names left in each list and the errors caught in the log. The log capture has to exist
 * before the check runs, since the messages are looked up in it afterwards. The packs are named
 * after what is odd about them, so a failed comparison shows which rule broke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shops/ShopCatalogueCheck.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein {
namespace {

// Takes any range whose elements have a Name, so it serves the gold and the gem list alike. The
// order is kept, which makes the comparisons below check order as well as content.
std::vector<std::string> Names(const auto& packs) {
    std::vector<std::string> names;
    for (const auto& data : packs) {
        names.push_back(data.Name);
    }
    return names;
}

TEST(ShopCatalogueCheck, PacksThatCannotBeSoldAreLeftOutWithAnError) {
    engine::testing::CapturedLog log;
    ShopCatalogue catalogue;
    catalogue.GoldItems = {
        {.Name = "Video", .Reward = 900, .PayByAd = true},
        {.Name = "Gems", .Reward = 3600, .GemCost = 10, .PayByGems = true},
        {.Name = "Both", .Reward = 60, .GemCost = 1, .PayByAd = true, .PayByGems = true},
        {.Name = "Unsold", .Reward = 900},
        {.Name = "NoPrice", .Reward = 900, .PayByGems = true},
        // A negative price would add gems to the buyer.
        {.Name = "PaysTheBuyer", .Reward = 900, .GemCost = -10, .PayByGems = true},
        {.Name = "Empty", .Reward = 0, .PayByAd = true},
        // The gem price of a pack sold only for a video is never asked.
        {.Name = "VideoWithStrayPrice", .Reward = 60, .GemCost = -3, .PayByAd = true},
    };
    // Minus falls to the same rule as Empty above: a reward must be greater than zero.
    catalogue.GemItems = {{.Name = "Five", .Reward = 5}, {.Name = "Minus", .Reward = -5}};

    const ShopCatalogue checked = CheckShopCatalogue(catalogue);
    EXPECT_EQ(Names(checked.GoldItems),
              (std::vector<std::string>{"Video", "Gems", "Both", "VideoWithStrayPrice"}));
    EXPECT_EQ(Names(checked.GemItems), std::vector<std::string>{"Five"});
    EXPECT_TRUE(log.Contains(
        "[Error]: shop.json: the pack \"Unsold\" is sold neither for a video nor for gems"));
    EXPECT_TRUE(log.Contains("\"PaysTheBuyer\" has no gem price"));
    EXPECT_TRUE(log.Contains("\"Minus\" grants no gems"));
}

}  // namespace
}  // namespace deepvein

/*
 * Opens the shop tab of the running game and compares its rows with the catalogue that the Shop
 * holds: their order and spacing, their headings in two languages, and the buttons each pack
 * offers. The expectations are built from the catalogue rather than written out, so editing the
 * packs does not break the panel tests. The last test needs no game and checks the data file
 * itself.
 */
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "framework/localization/Localization.h"
#include "game/shops/GemShopItem.h"
#include "game/shops/GoldShopItem.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopPanel.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

constexpr const char* kList = "GameCanvas/Ui/Panel/ShopPanel/Content/Viewport/List/";

class ShopPanelTest : public testing::GameSceneFixture {
protected:
    // The base fixture is constructed first, so the scene is there to press in, and each test body
    // starts with the shop tab open.
    ShopPanelTest() { Press("GameCanvas/BottomBar/ShopBtn"); }

    ShopPanel& Panel() {
        return *At("GameCanvas/Ui/Panel/ShopPanel/Content").GetComponent<ShopPanel>();
    }
    std::string Row(const std::string& name) { return std::string(kList) + name; }
};

TEST_F(ShopPanelTest, ListsTheGoldPacksThenTheGemPacksUnderTheirHeadings) {
    const ShopCatalogue& catalogue = GetGame().Get<Shop>().Catalogue();
    ASSERT_EQ(Panel().GoldItems().size(), catalogue.GoldItems.size());
    ASSERT_EQ(Panel().GemItems().size(), catalogue.GemItems.size());
    // Top to bottom: the gold heading, the gold packs, the gem heading, the gem packs.
    std::vector<std::string> order = {"DescriptionGold"};
    for (const auto& data : catalogue.GoldItems) {
        order.push_back(data.Name);
    }
    order.push_back("DescriptionGems");
    for (const auto& data : catalogue.GemItems) {
        order.push_back(data.Name);
    }
    // y grows downwards. A row at y 10 with height 40 sets this to 50, and the next row must start
    // at 50 or lower on the screen; rows that just touch are accepted.
    float previousBottom = 0.0f;
    for (const std::string& name : order) {
        ASSERT_TRUE(Visible(Row(name))) << name;
        const engine::Rect rect = At(Row(name)).WorldRect();
        EXPECT_GE(rect.y, previousBottom) << name << " overlaps the row above";
        previousBottom = rect.y + rect.height;
    }
    EXPECT_EQ(TextAt(Row("DescriptionGold")), "Gold");
    EXPECT_EQ(TextAt(Row("DescriptionGems")), "Gems");
    // The panel is not reopened in between, so the heading has to follow the language change by
    // itself.
    GetGame().Lang().SetLanguage("German");
    EXPECT_EQ(TextAt(Row("DescriptionGems")), "Edelsteine");
}

TEST_F(ShopPanelTest, EveryPackShowsTheButtonsItIsSoldFor) {
    const ShopCatalogue& catalogue = GetGame().Get<Shop>().Catalogue();
    for (const auto& data : catalogue.GoldItems) {
        EXPECT_EQ(Visible(Row(data.Name) + "/AdBtn"), data.PayByAd) << data.Name;
        EXPECT_EQ(Visible(Row(data.Name) + "/GemBtn"), data.PayByGems) << data.Name;
    }
    for (const auto& data : catalogue.GemItems) {
        // Unlike gold packs, gem packs are expected to show the video button whatever their data
        // says.
        EXPECT_TRUE(Visible(Row(data.Name) + "/AdBtn")) << data.Name;
        EXPECT_EQ(TextAt(Row(data.Name) + "/Reward"), std::to_string(data.Reward));
    }
}

TEST(ShopCatalogue, EveryShippedPackIsSoldAndGrantsSomething) {
    const auto catalogue = engine::ReadJsonRecord<ShopCatalogue>(
        engine::TextAssets(engine::TextAssets::DefaultRoot()).Load("data/shop.json"));
    ASSERT_FALSE(catalogue.GoldItems.empty());
    ASSERT_FALSE(catalogue.GemItems.empty());
    for (const auto& data : catalogue.GoldItems) {
        EXPECT_TRUE(data.PayByAd || data.PayByGems) << data.Name << " cannot be bought";
        EXPECT_GT(data.Reward, 0) << data.Name;
        // Ties price and sale both ways: a pack sold for gems needs a positive price, and a
        // positive price on a pack sold only for a video fails too.
        EXPECT_EQ(data.GemCost > 0, data.PayByGems) << data.Name;
    }
    for (const auto& data : catalogue.GemItems) {
        EXPECT_GT(data.Reward, 0) << data.Name;
    }
}

}  // namespace
}  // namespace deepvein

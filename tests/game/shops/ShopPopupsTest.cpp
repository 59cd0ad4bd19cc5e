/*
 * Drives the gem and gold shop popups: how they are reached, when the gem shop offers its switch
 * to the gold shop, when one replaces the other or lies over it, and how gold is bought with gems.
 * Stacking is judged by the child count of PopupCanvas and by Top, its last child, so a frame is
 * run after a close or a switch before these are read.
 */
#include <functional>
#include <string>

#include "framework/format/FormateBigNums.h"
#include "framework/values/BigValue.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/miners/Miner.h"
#include "game/miners/MinersFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/shops/GoldShopItem.h"
#include "game/shops/PopupGemShop.h"
#include "game/shops/PopupGoldShop.h"
#include "game/shops/Shop.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/RecordingReward.h"

namespace deepvein {
namespace {

constexpr const char* kGoldList = "PopupCanvas/PopupGoldShop/Window/Items/Viewport/List/";

class ShopPopupsTest : public testing::GameSceneFixture {
protected:
    engine::Node& Layer() { return At("PopupCanvas"); }
    // Needs at least one popup on the layer, since the index is the child count minus one.
    engine::Node& Top() { return Layer().Child(Layer().ChildCount() - 1); }
    const ShopCatalogue& Catalogue() { return GetGame().Get<Shop>().Catalogue(); }
    // The first gold pack sold for gems.
    const GoldShopData& GemPack() {
        for (const GoldShopData& data : Catalogue().GoldItems) {
            if (data.PayByGems) {
                return data;
            }
        }
        throw std::runtime_error("the catalogue sells no gold for gems");
    }
};

TEST_F(ShopPopupsTest, TheGemShopShowsItsSwitchExceptAfterARefusedGemPayment) {
    struct Case {
        const char* from;
        std::function<void()> open;
        bool switchShown;
    };
    // Declared before the cases because one of their lambdas keeps a reference to it until the
    // loop runs.
    testing::RecordingReward buyer;
    // The third case needs no set-up: a new game holds no gems, so taking 1 is refused and brings
    // up the gem shop.
    const Case cases[] = {
        {"the gem counter", [this] { Press("GameCanvas/Ui/GemBar"); }, true},
        {"the gold shop",
         [this] {
             PopupFactory::Instance()->GoldShop();
             Frame();
             Press("PopupCanvas/PopupGoldShop/Window/GemShopBtn");
         },
         true},
        {"a refused payment", [&buyer, this] { GetGame().Get<Gem>().SubWrapper(buyer, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        c.open();
        Frame();
        ASSERT_EQ(Layer().ChildCount(), 1u);  // the gold shop gave way to it
        auto* shop = Top().GetComponent<PopupGemShop>();
        ASSERT_NE(shop, nullptr);
        // Both the popup's flag and the button the player sees are checked, so the two cannot
        // drift apart.
        EXPECT_EQ(shop->IsSwitchBtn(), c.switchShown);
        EXPECT_EQ(Visible("PopupCanvas/PopupGemShop/Window/GoldShopBtn"), c.switchShown);
        EXPECT_EQ(shop->ShopItems().size(), Catalogue().GemItems.size());
        // The next case counts the popups on the layer again, so this one has to be gone first.
        shop->ClosePopup(false);
        Frame();
    }
}

TEST_F(ShopPopupsTest, TheGemShopsSwitchGivesWayToTheGoldShop) {
    PopupFactory::Instance()->GemShop(true);
    Frame();
    const char* button = "PopupCanvas/PopupGemShop/Window/GoldShopBtn";
    EXPECT_EQ(Press(button), &At(button));
    Frame();
    ASSERT_EQ(Layer().ChildCount(), 1u);
    EXPECT_EQ(Top().Name(), "PopupGoldShop");
}

TEST_F(ShopPopupsTest, TheGoldShopsValuesFollowTheIncomeWithoutReopening) {
    Press("GameCanvas/Ui/GoldBar");
    auto& shop = *Top().GetComponent<PopupGoldShop>();
    ASSERT_EQ(shop.ShopItems().size(), Catalogue().GoldItems.size());
    const GoldShopData& first = Catalogue().GoldItems[0];
    const std::string row = std::string(kGoldList) + first.Name + "/Reward";
    // Without income the row shows the bare reward. The same open row is read again below, after a
    // miner has been raised.
    EXPECT_EQ(TextAt(row), FormateBigNums::GetFormate(BigValue(first.Reward)));
    GetGame().Get<MinersFactory>().Miners()[0]->Add(1);
    const BigValue income = GetGame().Get<MinersFactory>().MinedPerSecond();
    EXPECT_EQ(TextAt(row), FormateBigNums::GetFormate(income * BigValue(first.Reward)));
}

TEST_F(ShopPopupsTest, BuyingGoldWithGemsInTheGoldShop) {
    const GoldShopData& pack = GemPack();
    // Exactly the price, so the first purchase leaves 0 gems and the second press is bound to be
    // refused.
    GetGame().Get<Gem>().Initialize(pack.GemCost);
    Press("GameCanvas/Ui/GoldBar");
    Frame();
    const std::string button = std::string(kGoldList) + pack.Name + "/GemBtn";
    EXPECT_EQ(Press(button), &At(button));
    EXPECT_EQ(GetGame().Get<Gem>().Amount(), 0);
    // No miner was raised in this test, so the pack pays its bare reward.
    EXPECT_EQ(GetGame().Get<Gold>().Amount(), BigValue(pack.Reward));
    EXPECT_EQ(Top().Name(), "PopupReward");

    // Again without the gems: refused, and the gem shop opens over the gold shop, without its
    // switch since the gold shop is still there.
    Top().GetComponent<PopupBase>()->ClosePopup(false);
    Frame();
    Press(button);
    Frame();
    EXPECT_EQ(GetGame().Get<Gold>().Amount(), BigValue(pack.Reward));
    // Two popups, the gold shop and the gem shop over it. With the gold shop's own switch button
    // the count stays at 1, because there the gem shop replaces it.
    ASSERT_EQ(Layer().ChildCount(), 2u);
    EXPECT_FALSE(Top().GetComponent<PopupGemShop>()->IsSwitchBtn());
}

}  // namespace
}  // namespace deepvein

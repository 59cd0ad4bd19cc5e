/*
 * Checks single gold shop rows built from hand-written data: their worth at a given income, what a
 * grant pays, how the shown text follows the miners, and which payment buttons get wired. Build
 * puts a row under its own holder in GameCanvas, and a test calls Initialize before it relies on
 * grants, live text or buttons. Income comes from the game's MinersFactory and payouts land in its
 * Gold and Gem, so grants are judged by the game's own totals.
 */
#include <deque>
#include <string>

#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/values/BigValue.h"
#include "game/audio/GameSounds.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/kit/RewardedGemBtn.h"
#include "game/miners/Miner.h"
#include "game/miners/MinersFactory.h"
#include "game/shops/GoldShopItem.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class GoldShopItemTest : public testing::GameSceneFixture {
protected:
    // A row under its own holder; the data lives as long as the test, as the catalogue does.
    GoldShopItem& Build(GoldShopData data, std::string holderName = "Holder") {
        engine::Node& holder = At("GameCanvas").CreateChild(std::move(holderName));
        holder.GetTransform().size = {460.0f, 88.0f};
        return GoldShopItem::Template(holder, _data.emplace_back(std::move(data)));
    }
    MinersFactory& Miners() { return GetGame().Get<MinersFactory>(); }
    // Inside this class the name Gold means this method, so the type has to be written with its
    // namespace.
    const BigValue& Gold() { return GetGame().Get<deepvein::Gold>().Amount(); }
    // Fits rows built with the default holder name and the data name "Pack", since both are part
    // of the path.
    std::string Shown() { return TextAt("GameCanvas/Holder/Pack/Reward"); }

    // A deque keeps references to its elements valid when more are added at the end. The wiring
    // test builds four rows in one scene, and a growing vector would move the data of the earlier
    // ones.
    std::deque<GoldShopData> _data;
};

TEST_F(GoldShopItemTest, TheValueIsSecondsOfIncomeOrTheBareRewardWithoutIncome) {
    GoldShopItem& item = Build({.Name = "Pack", .Reward = 600});
    struct Case {
        BigValue income;
        BigValue expected;
    };
    // Zero income falls back to the plain 600 instead of paying 0. Otherwise income times reward:
    // 2.5 * 600 = 1500, and 4e20 * 600 = 2400e20 = 2.4e23.
    const Case cases[] = {
        {BigValue(0.0), BigValue(600.0)},
        {BigValue(1.0), BigValue(600.0)},
        {BigValue(2.5), BigValue(1500.0)},
        {BigValue(4.0, 20), BigValue(2.4, 23)},  // far past a double's integers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item.GetReward(c.income), c.expected) << c.income.ToString();
    }
}

TEST_F(GoldShopItemTest, AGrantIsTheValueAtTheIncomeOfThatMoment) {
    GoldShopItem& item = Build({.Name = "Pack", .Reward = 600, .GemCost = 5, .PayByGems = true});
    item.Initialize();
    // The grant below pays the bare 600 because a new game has no income yet.
    ASSERT_EQ(Miners().MinedPerSecond(), BigValue());
    item.Reward(true);
    EXPECT_EQ(Gold(), BigValue(600.0));
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"), "600");

    Miners().Miners()[0]->Add(3);
    const BigValue income = Miners().MinedPerSecond();
    ASSERT_GT(income, BigValue());
    item.Reward(false);
    // The first 600 stays and the second grant adds to it, priced at the income after the miner
    // was raised.
    EXPECT_EQ(Gold(), BigValue(600.0) + income * BigValue(600.0));
}

TEST_F(GoldShopItemTest, TheShownValueFollowsTheIncomeWhileTheRowExists) {
    GoldShopItem& item = Build({.Name = "Pack", .Reward = 600, .GemCost = 5, .PayByGems = true});
    item.Initialize();
    EXPECT_EQ(Shown(), "600");
    Miners().Miners()[0]->Add(1);
    // No frame runs between the change and this read, so the text has to be updated within Add
    // itself.
    EXPECT_EQ(Shown(), FormateBigNums::GetFormate(Miners().MinedPerSecond() * BigValue(600.0)));
    Miners().Miners()[1]->Add(5);
    EXPECT_EQ(Shown(), FormateBigNums::GetFormate(Miners().MinedPerSecond() * BigValue(600.0)));
}

TEST_F(GoldShopItemTest, PayingWithGemsGrantsAndTooFewGemsPlayTheRefusal) {
    GoldShopItem& item = Build({.Name = "Pack", .Reward = 600, .GemCost = 5, .PayByGems = true});
    item.Initialize();
    RewardedGemBtn& button = *item.GetParts().gemBtn;
    // One gem short of the price of 5.
    GetGame().Get<Gem>().Initialize(4);
    Mark();
    button.ClickBtn();
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_EQ(Gold(), BigValue());
    EXPECT_EQ(GetGame().Get<Gem>().Amount(), 4);

    // Now 4 + 1 = 5: the exact price is enough and leaves 0.
    GetGame().Get<Gem>().Add(1);
    button.ClickBtn();
    EXPECT_EQ(Gold(), BigValue(600.0));
    EXPECT_EQ(GetGame().Get<Gem>().Amount(), 0);
}

TEST_F(GoldShopItemTest, OnlyThePaymentButtonsTheRowShowsAreWired) {
    struct Case {
        bool payByAd;
        bool payByGems;
        bool hideGemButton;  // present in the row but switched off before Initialize
        bool adWired;
        bool gemWired;
    };
    const Case cases[] = {
        {true, false, false, true, false},
        {false, true, false, false, true},
        {true, true, false, true, true},
        {false, true, true, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row);
        // Earlier rows stay in the scene, so the counter gives each holder a name of its own. The
        // trace above takes the number before it is raised.
        GoldShopItem& item = Build({.Name = "Pack",
                                    .Reward = 60,
                                    .GemCost = 3,
                                    .PayByAd = c.payByAd,
                                    .PayByGems = c.payByGems},
                                   "Row" + std::to_string(row++));
        EXPECT_EQ(item.GetParts().adBtn != nullptr, c.payByAd);
        EXPECT_EQ(item.GetParts().gemBtn != nullptr, c.payByGems);
        // Wiring is decided in Initialize from the state of the buttons, so the switch-off has to
        // come first. The last case sells for gems and still expects no wiring.
        if (c.hideGemButton) {
            item.GetParts().gemBtn->GetNode().SetActive(false);
        }
        item.Initialize();
        EXPECT_EQ(item.IsAdWired(), c.adWired);
        EXPECT_EQ(item.IsGemWired(), c.gemWired);
        if (c.payByGems && !c.gemWired) {
            EXPECT_EQ(item.GetParts().gemBtn->GemCost(), 0);  // never given a price or a buyer
        }
    }
}

}  // namespace
}  // namespace deepvein

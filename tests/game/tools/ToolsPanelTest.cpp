/*
 * Drives the tools panel in the running game scene, finding its nodes by path. The fixture opens
 * the panel, then the tests read its texts, press the buy button and watch the highlight. Expected
 * amounts are formatted from the pickaxe model, so they follow its data instead of fixed strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/format/FormateBigNums.h"
#include "game/audio/GameSounds.h"
#include "game/core/Gold.h"
#include "game/tools/ToolsPanel.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Ends in a slash, so the name of a child of the row can be appended directly.
constexpr const char* kRow = "GameCanvas/Ui/Panel/ToolsPanel/Content/Viewport/List/PickaxeItem/";

class ToolsPanelTest : public testing::GameSceneFixture {
protected:
    // The button is a toggle: pressing it again closes the panel, which the highlight test relies
    // on.
    ToolsPanelTest() { Press("GameCanvas/BottomBar/ToolsBtn"); }
    Pickaxe& GetPickaxe() { return GetGame().Get<PickaxeFactory>().Pickaxe(); }
    Gold& GetGold() { return GetGame().Get<Gold>(); }
};

TEST_F(ToolsPanelTest, ThePickaxeRowShowsLevelGoldPerTapPriceAndGrowth) {
    EXPECT_EQ(TextAt(std::string(kRow) + "Name"), "Pickaxe");
    EXPECT_EQ(TextAt(std::string(kRow) + "Level"), "Level: 1");
    EXPECT_EQ(TextAt(std::string(kRow) + "Profit"),
              "+" + FormateBigNums::GetFormate(GetPickaxe().Profit()) + " / tap");
    EXPECT_EQ(TextAt(std::string(kRow) + "BuyBtn/Second"),
              "x" + FormateBigNums::GetFormate(BigValue(GetPickaxe().Data().Profit)));
}

TEST_F(ToolsPanelTest, ExactlyThePriceBuysALevelAndLeavesNothing) {
    // Copied before buying, because the cost changes with the level.
    const BigValue price = GetPickaxe().Cost();
    // Half a unit short must buy nothing. The final amount of zero also needs the player to start
    // without gold.
    GetGold().Add(price - BigValue(0.5), false, false);
    Mark();
    Press(std::string(kRow) + "BuyBtn");
    EXPECT_EQ(GetPickaxe().Level(), 1);
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    GetGold().Add(BigValue(0.5), false, false);
    Mark();
    Press(std::string(kRow) + "BuyBtn");
    EXPECT_EQ(GetPickaxe().Level(), 2);
    EXPECT_EQ(GetGold().Amount(), BigValue(0));
    EXPECT_EQ(LastEffect(), GameClip::kPurchase);
    EXPECT_EQ(TextAt(std::string(kRow) + "Level"), "Level: 2");
    // The model now gives the price of the next level, and the label must have moved on with it.
    EXPECT_EQ(TextAt(std::string(kRow) + "BuyBtn/Cost"),
              FormateBigNums::GetFormate(GetPickaxe().Cost()));
}

TEST_F(ToolsPanelTest, TheHighlightFlashesAndClearsWhenThePanelCloses) {
    auto& panel = *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    panel.PlayPickaxeLightingAnimation();
    Advance(0.3);
    EXPECT_GT(At(std::string(kRow) + "Bg").Alpha(), 0.0f);
    Press("GameCanvas/BottomBar/ToolsBtn");
    // Exactly zero, so no part of an interrupted flash is left on the row.
    EXPECT_EQ(At(std::string(kRow) + "Bg").Alpha(), 0.0f);
    panel.SetPosYContent(0);  // back to the top
}

}  // namespace
}  // namespace deepvein

/*
 * Changes the gold and gem totals through the game's own currency objects and reads the counters
 * back as displayed text. The tests rely on a new scene in which both amounts are zero. Presses on
 * the same two bars are expected to open the matching shop popup.
 */
#include "engine/ui/Text.h"
#include "framework/values/BigValue.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class ResourceBarsTest : public testing::GameSceneFixture {};

TEST_F(ResourceBarsTest, TheCountersShowTheAmountsAndFollowEveryChange) {
    EXPECT_EQ(TextAt("GameCanvas/Ui/GoldBar/Amount"), "0");
    EXPECT_EQ(TextAt("GameCanvas/Ui/GemBar/Amount"), "0");
    GetGame().Get<Gold>().Add(BigValue(1500.0), false, false);
    GetGame().Get<Gem>().Add(12);
    EXPECT_EQ(TextAt("GameCanvas/Ui/GoldBar/Amount"), "1.50K");
    EXPECT_EQ(TextAt("GameCanvas/Ui/GemBar/Amount"), "12");
}

TEST_F(ResourceBarsTest, AnInactiveCounterKeepsItsValueUntilTheNextChange) {
    engine::Node& bar = At("GameCanvas/Ui/GoldBar");
    bar.SetActive(false);
    GetGame().Get<Gold>().Add(BigValue(2000.0), false, false);
    bar.SetActive(true);
    EXPECT_EQ(TextAt("GameCanvas/Ui/GoldBar/Amount"), "0");
    // The hidden 2000 was missed by the text, not lost: this change displays the full total, 2000
    // + 1000 = 3000, as 3.00K.
    GetGame().Get<Gold>().Add(BigValue(1000.0), false, false);
    EXPECT_EQ(TextAt("GameCanvas/Ui/GoldBar/Amount"), "3.00K");
}

TEST_F(ResourceBarsTest, PressingTheCountersOpensTheShops) {
    Press("GameCanvas/Ui/GoldBar");
    EXPECT_TRUE(Visible("PopupCanvas/PopupGoldShop"));
    Press("PopupCanvas/PopupGoldShop/Window/Header/CloseBtn");
    Frame();
    Press("GameCanvas/Ui/GemBar");
    EXPECT_TRUE(Visible("PopupCanvas/PopupGemShop"));
}

}  // namespace
}  // namespace deepvein

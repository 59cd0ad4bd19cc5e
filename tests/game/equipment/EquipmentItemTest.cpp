/*
 * Checks the equipment rows of the tools panel as a player sees them. The fixture opens the panel
 * through its bottom bar button, and the tests then read texts, icons and transparency from the
 * scene by node path while they change the pieces through the factory. This covers the order of
 * the rows, a change of language, the running timer, the way into the equipment popup and the
 * highlight flash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "game/audio/GameSounds.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/tools/ToolsPanel.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

constexpr const char* kList = "GameCanvas/Ui/Panel/ToolsPanel/Content/Viewport/List/";

class EquipmentItemTest : public testing::GameSceneFixture {
protected:
    // The same button opens and closes the panel, so each test starts with it open, and another
    // press at the end of the highlight test closes it.
    EquipmentItemTest() { Press("GameCanvas/BottomBar/ToolsBtn"); }
    EquipmentFactory& Factory() { return GetGame().Get<EquipmentFactory>(); }
    // The result ends in a slash so that a child's name can be added directly: "Rope" gives a path
    // ending in "RopeItem/".
    std::string Row(const std::string& piece) { return std::string(kList) + piece + "Item/"; }
};

TEST_F(EquipmentItemTest, TheToolsListShowsThePickaxeThenTheSixPiecesUnderTheirHeading) {
    std::vector<std::string> names;
    for (const auto& child : At(kList).Children()) {
        names.push_back(child->Name());
    }
    const std::vector<std::string> expected = {
        "PickaxeItem", "EquipmentHeading", "GlovesItem", "RespiratorItem",
        "HelmetItem",  "WalkieTalkieItem", "RopeItem",   "SafeItem"};
    // Guards the range below, which reads eight names from the front. Further rows after the safe
    // are allowed and are not compared.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), expected);
    EXPECT_EQ(TextAt(std::string(kList) + "EquipmentHeading"), "Equipment");
}

TEST_F(EquipmentItemTest, ARowNamesThePieceAndItsBonusAndFollowsTheLanguage) {
    const EquipmentData& gloves = Factory().Gloves().Data();
    EXPECT_EQ(TextAt(Row("Gloves") + "Name"), "Gloves");
    EXPECT_EQ(TextAt(Row("Gloves") + "Description"),
              "Gold per tap x" + std::to_string(gloves.Bonus));
    EXPECT_EQ(At(Row("Gloves") + "Icon").GetComponent<engine::Image>()->Sprite(), gloves.Icon);
    // The panel stays open during the change, so the row has to rewrite its texts by itself, with
    // the bonus number kept in the new sentence.
    GetGame().Lang().SetLanguage("German");
    EXPECT_EQ(TextAt(Row("Gloves") + "Name"), "Handschuhe");
    EXPECT_EQ(TextAt(Row("Gloves") + "Description"),
              "Gold pro Tipp x" + std::to_string(gloves.Bonus));
}

TEST_F(EquipmentItemTest, TheTimerButtonCountsInWholeHoursNeverDays) {
    struct Case {
        std::int32_t grant;
        const char* shown;
    };
    Equipment& rope = Factory().Rope();
    EXPECT_EQ(TextAt(Row("Rope") + "UseBtn/Timer"), "00:00:00");
    std::int64_t total = 0;
    // The second grant tops the timer up to exactly 90000 seconds, which is 25 hours. A format
    // that split off days would show one day and one hour here, so this is the value that tells
    // the two apart. The running total serves only the failure message.
    for (const Case& c : std::vector<Case>{{61, "00:01:01"}, {90000 - 61, "25:00:00"}}) {
        rope.AddWrapper(c.grant, "", false);
        total += c.grant;
        EXPECT_EQ(TextAt(Row("Rope") + "UseBtn/Timer"), c.shown) << total;
    }
    Advance(1.0);  // at least one heartbeat
    EXPECT_LT(rope.Timer(), 90000);
    // How many heartbeats fell into that second is left open, so the text is compared with the
    // formatted current timer and not with a fixed string.
    EXPECT_EQ(TextAt(Row("Rope") + "UseBtn/Timer"),
              FormateTime::GetFormate(rope.Timer(), EnumTime::Hours));
}

TEST_F(EquipmentItemTest, TheTimerButtonOpensThePieceInTheEquipmentPopupWithAClick) {
    Mark();
    ASSERT_NE(Press(Row("Gloves") + "UseBtn"), nullptr);
    EXPECT_EQ(LastEffect(), GameClip::kClick);
    EXPECT_TRUE(Visible("PopupCanvas/PopupEquipmentUse"));
}

TEST_F(EquipmentItemTest, TheHighlightFlashesOnEveryPieceAndClearsWhenThePanelCloses) {
    auto& panel = *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    panel.PlayEquipmentsLightingAnimation();
    // Stops partway through the flash, while each background is still visible.
    Advance(0.3);
    for (const char* piece : {"Gloves", "Respirator", "Helmet", "WalkieTalkie", "Rope", "Safe"}) {
        EXPECT_GT(At(Row(piece) + "Bg").Alpha(), 0.0f) << piece;
    }
    // Closing in the middle of the flash must put the backgrounds back to fully clear. No time is
    // advanced before the check, so a flash that merely fades out by itself would not pass.
    Press("GameCanvas/BottomBar/ToolsBtn");
    for (const char* piece : {"Gloves", "Respirator", "Helmet", "WalkieTalkie", "Rope", "Safe"}) {
        EXPECT_EQ(At(Row(piece) + "Bg").Alpha(), 0.0f) << piece;
    }
}

}  // namespace
}  // namespace deepvein

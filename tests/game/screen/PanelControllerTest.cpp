/*
 * Presses the bottom bar buttons and checks which panels are visible and which sound was played.
 * Opened turns the visible panels into one string, and Mark starts a new count of effects, so a
 * test can require exactly one sound for an action.
 */
#include "game/audio/GameSounds.h"
#include "game/screen/PanelController.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class PanelControllerTest : public testing::GameSceneFixture {
protected:
    static constexpr const char* kPanels[] = {"ToolsPanel", "MinersPanel", "ShopPanel",
                                              "QuestPanel"};
    // Joins the names with commas in the order of kPanels. Two panels open at once would give
    // "ToolsPanel,MinersPanel", which matches no expected value.
    std::string Opened() {
        std::string opened;
        for (const char* panel : kPanels) {
            if (Visible(std::string("GameCanvas/Ui/Panel/") + panel)) {
                opened += opened.empty() ? panel : std::string(",") + panel;
            }
        }
        return opened;
    }
};

TEST_F(PanelControllerTest, AllPanelsStartClosed) {
    EXPECT_EQ(Opened(), "");
}

struct Step {
    const char* button;
    const char* opened;  // the panels shown afterwards
    std::string_view sound;
};

TEST_F(PanelControllerTest, ButtonsToggleTheirPanelAndSwitchBetweenPanels) {
    // The steps share one scene and each starts from the state the previous one left, so their
    // order matters. Switching from shop to quest expects a single click, with no close sound for
    // the panel being replaced.
    const Step steps[] = {
        {"MinersBtn", "MinersPanel", GameClip::kClick},  // opens
        {"MinersBtn", "", GameClip::kClose},             // the same button closes it
        {"ShopBtn", "ShopPanel", GameClip::kClick},
        {"QuestBtn", "QuestPanel", GameClip::kClick},  // switches, at most one open
        {"ToolsBtn", "ToolsPanel", GameClip::kClick},
        {"ToolsBtn", "", GameClip::kClose},
    };
    for (const Step& step : steps) {
        Mark();
        const std::string path = std::string("GameCanvas/BottomBar/") + step.button;
        EXPECT_EQ(Press(path), &At(path)) << step.button;
        EXPECT_EQ(Opened(), step.opened) << step.button;
        EXPECT_EQ(LastEffect(), step.sound) << step.button;
        EXPECT_EQ(EffectsSinceMark(), 1) << step.button;
    }
}

TEST_F(PanelControllerTest, ThePanelCloseButtonClosesWithTheCloseSoundOnly) {
    Press("GameCanvas/BottomBar/QuestBtn");
    // Marked after the panel is open, so the click that opened it is not counted.
    Mark();
    EXPECT_NE(Press("GameCanvas/Ui/Panel/QuestPanel/Header/CloseBtn"), nullptr);
    EXPECT_EQ(Opened(), "");
    EXPECT_EQ(LastEffect(), GameClip::kClose);
    EXPECT_EQ(EffectsSinceMark(), 1);
}

TEST_F(PanelControllerTest, AnOpenPanelCoversTheOreButLeavesTheBarsReachable) {
    Press("GameCanvas/BottomBar/MinersBtn");
    // Press returns the node that took the press; a panel lying over the gold bar would make this
    // differ.
    EXPECT_EQ(Press("GameCanvas/Ui/GoldBar"), &At("GameCanvas/Ui/GoldBar"));
    EXPECT_TRUE(Visible("GameCanvas/Ui/Panel/MinersPanel"));
}

}  // namespace
}  // namespace deepvein

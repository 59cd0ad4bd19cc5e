/*
 * Checks the assembled main screen through node paths: that its controls can be reached, that
 * expected nodes exist, and that badge, visibility and language changes take effect. Presses go
 * through the fixture's pointer input, so a control hidden under another node is noticed.
 * GameCanvas is fetched from the scene to reach the panel controller and SwitchBtns.
 */
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/kit/DescriptionItem.h"
#include "game/kit/Theme.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/PanelController.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class GameCanvasTest : public testing::GameSceneFixture {
protected:
    GameCanvas& Canvas() { return *At("GameCanvas").GetComponent<GameCanvas>(); }
};

// Every control of the main screen, by the path a driver uses.
constexpr const char* kButtons[] = {
    "GameCanvas/BottomBar/MinersBtn", "GameCanvas/BottomBar/ToolsBtn",
    "GameCanvas/BottomBar/QuestBtn",  "GameCanvas/BottomBar/ShopBtn",
    "GameCanvas/Ui/GoldBar",          "GameCanvas/Ui/GemBar",
    "GameCanvas/Ui/SettingsBtn",      "GameCanvas/Ui/BonusesBtn",
    "GameCanvas/Ui/StatisticBtn",
};

TEST_F(GameCanvasTest, EveryControlIsAFingerWideAndTakesThePressAtItsCentre) {
    // All controls are tried in one scene, so whatever one press opens has to be gone before the
    // next control is measured and pressed.
    for (const char* path : kButtons) {
        const engine::Rect rect = At(path).WorldRect();
        EXPECT_GE(rect.width, Theme::kMinTarget) << path;
        EXPECT_GE(rect.height, Theme::kMinTarget) << path;
        EXPECT_GE(rect.x, 0.0f) << path;
        EXPECT_LE(rect.x + rect.width, engine::kCanvasSize.x) << path;
        EXPECT_LE(rect.y + rect.height, engine::kCanvasSize.y) << path;
        // This asks whether anything at all takes a press at the centre; the next check asks
        // whether it is the control itself.
        EXPECT_EQ(engine::PointerInput::HitTest(GetScene(), rect.Center()) != nullptr, true);
        EXPECT_EQ(Press(path), &At(path)) << path << " is covered by something";
        // Close whatever the press opened.
        if (engine::Node* panel = Canvas().Panel().OpenedPanel()) {
            // Bottom bar buttons open panels while the gold and gem bars open popups, so both
            // kinds are cleared. The panel is closed through its controller, which keeps track of
            // the opened one.
            Canvas().Panel().ClosePanel(*panel);
        }
        for (const auto& popup : At("PopupCanvas").Children()) {
            popup->Destroy();
        }
        Frame();
    }
}

TEST_F(GameCanvasTest, LaterElementsExistAsNamedNodesAtTheirPlace) {
    for (const char* path :
         {"GameCanvas/Ore", "GameCanvas/TapCounterSpawn", "GameCanvas/Ui/ProfitBar",
          "GameCanvas/Ui/TapCounterBar", "GameCanvas/Ui/TimeBonusBar", "GameCanvas/Ui/BoostBar",
          "GameCanvas/Ui/BoostActiveBar", "GameCanvas/Ui/WalkieTalkieImg",
          "GameCanvas/Ui/SeismographImg", "GameCanvas/Ui/Panel/MinersPanel/Content"}) {
        // Existence is all that is asked here, since a node may be present and still hidden, as
        // the walkie-talkie picture is.
        EXPECT_NE(GetScene().Find(path), nullptr) << path;
    }
    EXPECT_FALSE(Visible("GameCanvas/Ui/WalkieTalkieImg"));
    // Every player owns the seismograph, so its picture is up from the start.
    EXPECT_TRUE(Visible("GameCanvas/Ui/SeismographImg"));
}

TEST_F(GameCanvasTest, TheBonusesBadgeShowsUntilTheBonusesButtonIsPressed) {
    EXPECT_TRUE(Visible("GameCanvas/Ui/BonusesBtn/BonueseNotification"));
    Press("GameCanvas/Ui/BonusesBtn");
    EXPECT_FALSE(Visible("GameCanvas/Ui/BonusesBtn/BonueseNotification"));
    EXPECT_TRUE(Visible("PopupCanvas/PopupBonuses"));
}

TEST_F(GameCanvasTest, SwitchBtnsHidesAndShowsTheInterfaceAndPopupsTogether) {
    // Opened first so that the popup layer has something to hide and bring back.
    Press("GameCanvas/Ui/SettingsBtn");
    Canvas().SwitchBtns(false);
    EXPECT_FALSE(Visible("GameCanvas/Ui"));
    EXPECT_FALSE(Visible("GameCanvas/BottomBar"));
    EXPECT_FALSE(Visible("PopupCanvas/PopupSettings"));
    // The ore lies outside the switched parts and stays in view.
    EXPECT_TRUE(Visible("GameCanvas/Ore"));
    Canvas().SwitchBtns(true);
    EXPECT_TRUE(Visible("GameCanvas/BottomBar"));
    EXPECT_TRUE(Visible("PopupCanvas/PopupSettings"));
}

TEST_F(GameCanvasTest, ADescriptionItemIsRetitledWhenTheLanguageChanges) {
    // The heading is added to the shop panel, which nothing in this test has opened.
    engine::Node& heading = At("GameCanvas/Ui/Panel/ShopPanel/Content").CreateChild("Gold");
    auto& text = heading.AddComponent<engine::Text>();
    heading.AddComponent<DescriptionItem>(text).Initialize("Gold");
    EXPECT_EQ(text.Value(), "Gold");
    GetGame().Lang().SetLanguage("German");
    EXPECT_EQ(text.Value(), "Gold");  // the same word in German
    GetGame().Lang().SetLanguage("English");
    // "Gold" reads the same in both languages and cannot prove a retitling, so the same item is
    // given a second key whose German text differs. English is restored beforehand, so that the
    // next switch to German is a real change.
    heading.GetComponent<DescriptionItem>()->Initialize("Gems");
    GetGame().Lang().SetLanguage("German");
    EXPECT_EQ(text.Value(), "Edelsteine");
}

}  // namespace
}  // namespace deepvein

/*
 * Checks which node receives a press at a canvas position and what comes of it. A press goes to
 * the topmost node that takes presses at that point, then up through its parents to one that can
 * handle it. The outcome tells a click, a tap, a disabled button, a blocking surface and an empty
 * spot apart. Roots created later lie on top, so the fixture's creation order decides who wins.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TapArea.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

using Outcome = PointerHit::Outcome;

// A tap area over the whole canvas, a bottom bar with a button whose label is a child, and a
// popup layer that starts hidden.
class PointerInputTest : public ::testing::Test {
protected:
    // The tap area comes first and lies at the bottom; the popup comes last and covers the rest
    // once it is active.
    PointerInputTest() {
        Node& ore = scene.CreateRoot("Ore");
        ore.GetTransform().size = kCanvasSize;
        area = &ore.AddComponent<TapArea>();
        tapSub = area->TapEvent().Subscribe([this](Vec2 p) { taps.push_back(p); });

        Node& bar = scene.CreateRoot("BottomBar");
        bar.GetTransform().size = {540, 100};
        bar.GetTransform().anchor = {0.5f, 1.0f};
        bar.GetTransform().pivot = {0.5f, 1.0f};  // bottom edge: y 860..960
        Node& btn = bar.CreateChild("MinersBtn");
        btn.GetTransform().size = {100, 80};  // centred: x 220..320, y 870..950
        btn.AddComponent<Image>();
        button = &btn.AddComponent<Button>();
        button->Bind([this] { ++clicks; });
        // The label is made a target on purpose: it lies over the button, so a press there lands
        // on a node without a handler and has to climb to its parent.
        btn.CreateChild("Label").AddComponent<Text>().SetRaycastTarget(true);

        popup = &scene.CreateRoot("Popup");
        popup->GetTransform().size = {400, 400};
        popup->AddComponent<Image>();
        popup->SetActive(false);
    }

    std::vector<Vec2> taps;
    int clicks = 0;
    // The engine has to precede the scene reference, which is bound to the engine's own scene.
    Engine engine;
    Scene& scene = engine.GetScene();
    TapArea* area = nullptr;
    // Holding the subscription keeps the tap handler registered for the whole test.
    Subscription tapSub;
    Button* button = nullptr;
    Node* popup = nullptr;
};

TEST_F(PointerInputTest, TopmostTargetTakesThePressAndBubblesToItsButton) {
    const PointerHit hit = PointerInput::Press(scene, {270, 910});
    EXPECT_EQ(hit.outcome, Outcome::Clicked);
    EXPECT_EQ(hit.target->Path(), "BottomBar/MinersBtn/Label");
    EXPECT_EQ(hit.handler->Path(), "BottomBar/MinersBtn");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(taps.empty());
}

TEST_F(PointerInputTest, PressOutsideButtonsReachesTheTapAreaWithItsPosition) {
    const PointerHit hit = PointerInput::Press(scene, {100, 300});
    EXPECT_EQ(hit.outcome, Outcome::Tapped);
    EXPECT_EQ(taps, (std::vector<Vec2>{{100, 300}}));
    // A point left of the canvas misses even the full-size tap area.
    EXPECT_EQ(PointerInput::Press(scene, {-1, 300}).outcome, Outcome::Nothing);
}

TEST_F(PointerInputTest, OpenPopupBlocksAndDisabledButtonRefuses) {
    popup->SetActive(true);
    // The popup spans x 70..470, y 280..680. It takes the press but has no handler, and the press
    // must not fall through to the tap area beneath.
    EXPECT_EQ(PointerInput::Press(scene, {270, 480}).outcome, Outcome::Blocked);
    EXPECT_TRUE(taps.empty());
    button->SetInteractable(false);
    // Below the popup's edge at y 680, so the press reaches the button although the popup is open.
    // A disabled button still takes the press instead of letting it through.
    EXPECT_EQ(PointerInput::Press(scene, {270, 910}).outcome, Outcome::Refused);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, ClippedChildrenOutsideTheirViewportAreNotHit) {
    Node& list = scene.CreateRoot("List");
    list.GetTransform().size = {200, 100};  // y 430..530
    Node& content = list.CreateChild("Content");
    content.GetTransform().size = {200, 500};
    list.AddComponent<ScrollView>().SetContent(content);
    Node& row = content.CreateChild("Row");
    row.GetTransform().anchor = {0, 0};
    row.GetTransform().pivot = {0, 0};
    row.GetTransform().position = {0, 300};  // below the viewport
    row.GetTransform().size = {200, 50};
    row.AddComponent<Button>().Bind([this] { clicks += 10; });
    // Unscrolled, the row lies at y 730..780, so this point is inside the row but outside the
    // viewport, and the tap area gets the press.
    EXPECT_EQ(PointerInput::Press(scene, {270, 745}).outcome, Outcome::Tapped);
    list.GetComponent<ScrollView>()->SetContentPosition({0, 300});
    // Scrolled by 300, the row moves up to y 430..480, inside the viewport.
    EXPECT_EQ(PointerInput::Press(scene, {270, 445}).outcome, Outcome::Clicked);
    EXPECT_EQ(clicks, 10);
}

TEST_F(PointerInputTest, QueuedPressesAreDispatchedAtTheNextFrame) {
    engine.Input().QueuePress({270, 910});
    EXPECT_EQ(clicks, 0);
    engine.Frame(0.016);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace deepvein::engine

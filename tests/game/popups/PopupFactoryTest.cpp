/*
 * Opens popups through the factory in a running scene and checks their stacking, sounds, names and
 * titles. Popups become children of the PopupCanvas node in call order, the newest last and on
 * top, and a closed one leaves the tree only with the frame, so the tests run a frame before they
 * count. The last two tests are about the single instance: a duplicate removes itself, and a
 * factory whose node is destroyed makes room for the next.
 */
#include "engine/ui/Image.h"
#include "game/audio/GameSounds.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupReward.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class PopupFactoryTest : public testing::GameSceneFixture {
protected:
    // Dereferenced unchecked, so it may be used only while an instance exists; the test that
    // destroys the canvas asks Instance directly.
    PopupFactory& Factory() { return *PopupFactory::Instance(); }
    // Holds no popup when a test begins, so its child count is the number of popups that the test
    // has open.
    engine::Node& Layer() { return At("PopupCanvas"); }
};

TEST_F(PopupFactoryTest, TwoRewardsStackInCallOrder) {
    Factory().Reward("icons/gold.svg", "1.50K", false, nullptr);
    Factory().Reward("icons/gem.svg", "5", false, nullptr);
    ASSERT_EQ(Layer().ChildCount(), 2u);
    EXPECT_EQ(Layer().Child(0).Name(), "PopupReward");
    EXPECT_EQ(Layer().Child(1).Name(), "PopupReward");
    // The second is on top: it takes a press in the middle of the screen.
    EXPECT_EQ(Press("PopupCanvas/PopupReward/Window/OkBtn"), Layer().Child(1).Find("Window/OkBtn"));
    EXPECT_EQ(Layer().Child(1).Find("Window/Icon")->GetComponent<engine::Image>()->Sprite(),
              "icons/gem.svg");
}

TEST_F(PopupFactoryTest, TheRewardPlaysItsClipOnlyWhenAsked) {
    // The same clip goes into both calls, so the flag alone decides whether it is heard.
    auto clip = _sounds.Get(GameClip::kReward);
    Mark();
    Factory().Reward("icons/gold.svg", "10", false, clip);
    EXPECT_EQ(LastEffect(), "");
    Factory().Reward("icons/gold.svg", "10", true, clip);
    EXPECT_EQ(LastEffect(), GameClip::kReward);
    // Both popups say 10, so it does not matter which of the two this path finds.
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"), "10");
}

TEST_F(PopupFactoryTest, ClosingDestroysThePopupWithOrWithoutTheCloseSound) {
    Factory().Reward("icons/gold.svg", "1", false, nullptr);
    Factory().Reward("icons/gold.svg", "2", false, nullptr);
    Mark();
    // Taken by index, because both popups share one name and a path could not tell them apart.
    Layer().Child(1).GetComponent<PopupReward>()->ClosePopup(false);
    Frame();
    EXPECT_EQ(Layer().ChildCount(), 1u);
    EXPECT_EQ(LastEffect(), "");
    // One popup is left, so the path is unambiguous again; its close button takes the way with the
    // sound.
    EXPECT_NE(Press("PopupCanvas/PopupReward/Window/Header/CloseBtn"), nullptr);
    Frame();
    EXPECT_EQ(Layer().ChildCount(), 0u);
    EXPECT_EQ(LastEffect(), GameClip::kClose);
}

TEST_F(PopupFactoryTest, EveryOperationOpensItsKindWithAHeader) {
    struct Case {
        std::function<void(PopupFactory&)> open;
        const char* name;
    };
    // Rename works on a text component, so a live one is borrowed from the scene; the last row
    // captures it by reference.
    engine::Text& name = *At("GameCanvas/Ui/GoldBar/Amount").GetComponent<engine::Text>();
    const Case cases[] = {
        {[](PopupFactory& f) { f.ServerConnectionError("x"); }, "PopupServerConnectionError"},
        {[](PopupFactory& f) { f.Error("x"); }, "PopupError"},
        {[](PopupFactory& f) { f.ErrorSkip("x"); }, "PopupErrorSkip"},
        {[](PopupFactory& f) { f.UpdateGame("x"); }, "PopupUpdateGame"},
        {[](PopupFactory& f) { f.GoldShop(); }, "PopupGoldShop"},
        {[](PopupFactory& f) { f.GemShop(true); }, "PopupGemShop"},
        {[this](PopupFactory& f) { f.EquipmentUse(GetGame().Get<EquipmentFactory>().Gloves()); },
         "PopupEquipmentUse"},
        {[](PopupFactory& f) { f.Reward("icons/gold.svg", "x", false, nullptr); }, "PopupReward"},
        {[](PopupFactory& f) { f.OfflineEarnings(); }, "PopupOfflineEarnings"},
        {[](PopupFactory& f) { f.Settings(); }, "PopupSettings"},
        {[](PopupFactory& f) { f.Confirmation(nullptr, "x"); }, "PopupConfirmation"},
        {[](PopupFactory& f) { f.Bonuses(); }, "PopupBonuses"},
        {[](PopupFactory& f) { f.SkipQuest(); }, "PopupSkipQuest"},
        {[](PopupFactory& f) { f.Statistics(); }, "PopupStatistics"},
        {[&name](PopupFactory& f) { f.Rename(name); }, "PopupRename"},
    };
    // Nothing is closed between the rows, so the popups pile up and the newest is the last child.
    // No frame runs either, so even a popup that closes itself on opening, as the offline earnings
    // do for a new player, is still there to be checked.
    for (const Case& each : cases) {
        each.open(Factory());
        engine::Node& top = Layer().Child(Layer().ChildCount() - 1);
        EXPECT_EQ(top.Name(), each.name);
        const engine::Node* title = top.Find("Window/Header/Title");
        ASSERT_NE(title, nullptr) << each.name;
        // Looks at the displayed text and not the stored value: a title key without a translation
        // would leave its brace there.
        EXPECT_EQ(title->GetComponent<engine::Text>()->DisplayedText().find('{'), std::string::npos)
            << each.name << ": its title key is missing from the language table";
    }
}

TEST_F(PopupFactoryTest, ASecondFactoryWarnsAndRemovesItselfAndTheFirstStays) {
    PopupFactory& first = Factory();
    engine::Node& second = GetScene().CreateRoot("SecondPopups");
    auto& duplicate = second.AddComponent<PopupFactory>(PopupTemplates{});
    // Initialize hands back the duplicate itself, which is still alive at this point. It goes with
    // the frame below, so the reference must not be used after that.
    EXPECT_EQ(&duplicate.Initialize(), &duplicate);
    // The warning carries the name of the node, not of the component.
    EXPECT_TRUE(_log.Contains("[Warning]: Initialize duplicate SecondPopups, destroy this"));
    Frame();
    EXPECT_EQ(GetScene().Find("SecondPopups"), nullptr);
    EXPECT_EQ(PopupFactory::Instance(), &first);
}

TEST_F(PopupFactoryTest, AFactoryWhoseNodeIsGoneCountsAsUnset) {
    // Nothing resets the instance by hand: the end of the node alone must make Instance return
    // null. Only then can the next factory register instead of being turned away as a duplicate.
    At("PopupCanvas").Destroy();
    Frame();
    EXPECT_EQ(PopupFactory::Instance(), nullptr);
    engine::Node& next = GetScene().CreateRoot("NextPopups");
    auto& factory = next.AddComponent<PopupFactory>(PopupTemplates{});
    factory.Initialize();
    EXPECT_EQ(PopupFactory::Instance(), &factory);
}

}  // namespace
}  // namespace deepvein

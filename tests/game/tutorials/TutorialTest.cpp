/*
 * Checks how the tutorial reveals seven interface elements as the number of ore taps reaches their
 * thresholds. Most tests press the ore in a full game scene, then compare the active nodes with
 * the flags in the saved data. One builds a separate tutorial model and feeds it a tap count by
 * hand. The last starts from a document in which some steps are already done.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextAssets.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/SyncDataHolder.h"
#include "game/tutorials/Tutorial.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using testing::GameSceneFixture;

// The order matters: the first test pairs these by index with its list of thresholds.
constexpr const char* kElements[] = {
    "GameCanvas/BottomBar/MinersBtn", "GameCanvas/BottomBar/ToolsBtn",
    "GameCanvas/BottomBar/QuestBtn",  "GameCanvas/BottomBar/ShopBtn",
    "GameCanvas/Ui/GemBar",           "GameCanvas/Ui/BonusesBtn",
    "GameCanvas/Ui/StatisticBtn",
};

// Loaded on first use and kept for the whole run, so the returned reference stays valid. Reading
// the shipped file lets the tests follow a change of its thresholds.
const TutorialSettings& Shipped() {
    static const TutorialSettings settings = LoadCatalogue<TutorialSettings>(
        engine::TextAssets(engine::TextAssets::DefaultRoot()), "data/tutorial.json");
    return settings;
}

// A new player on the shipped thresholds (assets/data/tutorial.json).
class TutorialTest : public GameSceneFixture {
protected:
    TutorialTest() : GameSceneFixture(std::nullopt, {}, NewPlayer()) {}

    // Shown by the tutorial: falling gold may hide the whole interface for a while.
    bool Shown(const char* path) { return At(path).ActiveSelf(); }

    // A fatal assertion returns from the function it stands in, which therefore has to return
    // void.
    void Tap() { ASSERT_NE(Press("GameCanvas/Ore"), nullptr); }
    // Takes a running total, not a number of further taps: after 3 taps, TapUntil(5) makes 2 more
    // and TapUntil(3) makes none.
    void TapUntil(std::int64_t taps) {
        while (_taps < taps) {
            Tap();
            ++_taps;
        }
    }
    // Returns a copy of the flags as they would be saved now, so later taps do not alter a result
    // already taken.
    protocol::TutorialSync Saved() {
        return GetGame().GetNode().GetComponent<SyncDataHolder>()->Data().GetSync().Tutorial;
    }

    // Counts the taps made through TapUntil. It matches the count of the game because a new player
    // starts from zero and these tests tap in no other way.
    std::int64_t _taps = 0;
};

TEST_F(TutorialTest, ANewPlayerSeesOnlyTheOreAndEachElementAppearsOnItsThresholdTap) {
    EXPECT_FALSE(Visible("GameCanvas/BottomBar"));
    for (const char* element : kElements) {
        EXPECT_FALSE(Visible(element)) << element;
    }
    EXPECT_TRUE(Visible("GameCanvas/Ore"));
    EXPECT_TRUE(Visible("GameCanvas/Ui/SettingsBtn"));

    const TutorialSettings& settings = Shipped();
    // Listed in the order of kElements, so index i gives an element and its threshold.
    const std::int64_t thresholds[] = {
        settings.MinersValue, settings.ToolsValue,   settings.QuestValue,    settings.ShopValue,
        settings.GemsValue,   settings.BonusesValue, settings.StatisticValue};
    // The shipped thresholds have to rise strictly in this order. If one were equal to or below an
    // earlier one, its element would already be shown when the check before its tap runs.
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
        TapUntil(thresholds[i] - 1);
        EXPECT_FALSE(Shown(kElements[i])) << kElements[i] << " before its tap";
        TapUntil(thresholds[i]);
        EXPECT_TRUE(Shown(kElements[i])) << kElements[i] << " on its tap";
    }
    EXPECT_EQ(Saved(), (protocol::TutorialSync{true, true, true, true, true, true, true}));
}

TEST_F(TutorialTest, TheFlagsOfARevealedStepAreSavedAndTapsAfterChangeNothing) {
    TapUntil(Shipped().MinersValue);
    // Starts from the default and sets one flag, so the comparison also fails if another step was
    // marked as done.
    protocol::TutorialSync expected;
    expected.MinersBtn = true;
    EXPECT_EQ(Saved(), expected);
    Press("GameCanvas/BottomBar/MinersBtn");  // the revealed button works
    EXPECT_TRUE(Visible("GameCanvas/Ui/Panel/MinersPanel"));
    Press("GameCanvas/BottomBar/MinersBtn");
    // No other threshold may lie within three taps of the miners' one, or the saved flags would
    // differ.
    TapUntil(Shipped().MinersValue + 3);
    EXPECT_EQ(Saved(), expected);
}

// The model alone, over a tap count the test sets, on the running screen.
TEST_F(TutorialTest, StepsWithOneThresholdCompleteOnTheSameTapWhateverTheirOrder) {
    TutorialSettings settings = Shipped();
    settings.MinersValue = 5;
    settings.ShopValue = 5;
    settings.ToolsValue = 3;  // below the miners': thresholds need not rise
    std::int64_t taps = 0;
    engine::Node& holder = GetScene().CreateRoot("TestTutorial");
    Tutorial& tutorial = holder.AddComponent<Tutorial>(settings);
    // The model asks this function for the count, so the test sets taps first and then calls
    // AddTap to have it compared.
    tutorial.Initialize({}, [&taps] { return taps; });
    tutorial.InitializeCanvas(*At("GameCanvas").GetComponent<GameCanvas>());
    EXPECT_FALSE(Visible("GameCanvas/BottomBar/MinersBtn"));

    // Jumps past the tools threshold of 3 without stopping on it, which shows that a step needs a
    // count at or above its threshold, not an exact match.
    taps = 4;
    tutorial.AddTap();
    EXPECT_TRUE(tutorial.IsDone(EnumTutorial::ToolsBtn));
    EXPECT_FALSE(tutorial.IsDone(EnumTutorial::MinersBtn));
    taps = 5;
    tutorial.AddTap();
    EXPECT_TRUE(tutorial.IsDone(EnumTutorial::MinersBtn));
    EXPECT_TRUE(tutorial.IsDone(EnumTutorial::ShopBtn));
    // Holds while the shipped quest threshold is above 5, as this test leaves it unchanged.
    EXPECT_FALSE(tutorial.IsDone(EnumTutorial::QuestBtn));
    EXPECT_TRUE(Visible("GameCanvas/BottomBar/MinersBtn"));
    EXPECT_TRUE(Visible("GameCanvas/BottomBar/ShopBtn"));
    EXPECT_FALSE(Visible("GameCanvas/BottomBar/QuestBtn"));
}

// A returning player whose document has some steps done.
class TutorialSavedTest : public GameSceneFixture {
protected:
    TutorialSavedTest() : GameSceneFixture(std::nullopt, {}, Document()) {}
    // Static because it is called for the base constructor's arguments, before this object's own
    // part exists.
    static protocol::PlayerDocument Document() {
        protocol::PlayerDocument document;
        document.Tutorial.MinersBtn = true;
        document.Tutorial.ShopBtn = true;
        document.Statistic.Taps = 1000;  // past every threshold: the next tap shows the rest
        return document;
    }
};

TEST_F(TutorialSavedTest, SavedStepsShowAtStartAndACountPastTheRestCompletesThemOnTheFirstTap) {
    EXPECT_TRUE(Visible("GameCanvas/BottomBar/MinersBtn"));
    EXPECT_TRUE(Visible("GameCanvas/BottomBar/ShopBtn"));
    // The saved count of 1000 reveals nothing by itself at the start. Steps are compared with it
    // on a tap.
    EXPECT_FALSE(Visible("GameCanvas/BottomBar/ToolsBtn"));
    EXPECT_FALSE(Visible("GameCanvas/Ui/StatisticBtn"));
    ASSERT_NE(Press("GameCanvas/Ore"), nullptr);
    for (const char* element : kElements) {
        EXPECT_TRUE(At(element).ActiveSelf()) << element;
    }
}

}  // namespace
}  // namespace deepvein

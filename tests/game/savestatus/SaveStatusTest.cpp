/*
 * Runs a whole game through StartupRig and watches two signs of the cloud save's state: the mark
 * on the main screen and the line in the settings. The backend is stopped and restarted under the
 * running game. Results that depend on it are awaited with PumpUntil, since they arrive some
 * frames after the call that causes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

constexpr const char* kMark = "GameCanvas/Ui/NotSavedMark";
constexpr const char* kCloudSave = "PopupCanvas/PopupSettings/Window/CloudSave";

// A signed-in player's game against the backend, which goes away and comes back.
class SaveStatusTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a game that never started.
    void SetUp() override {
        _rig.Launch();
        ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Started(); }));
    }
    engine::Node& Node(const char* path) {
        engine::Node* node = _rig.GetEngine().GetScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    bool MarkShown() { return Node(kMark).ActiveInHierarchy(); }
    std::string CloudSaveLine() {
        return Node(kCloudSave).GetComponent<engine::Text>()->DisplayedText();
    }

    testing::StartupRig _rig;
};

TEST_F(SaveStatusTest, TheNotSavedMarkShowsWhileSavesKeepFailingAndGoesAtTheNextSave) {
    EXPECT_FALSE(MarkShown());
    _rig.StopBackend();
    Game::Instance()->Sync().ManualSave();
    ASSERT_TRUE(_rig.PumpUntil([&] { return MarkShown(); }));
    EXPECT_TRUE(_rig.Popups().empty());  // play goes on: nothing in the way

    _rig.StartBackend();
    // No second ManualSave is made: the game has to retry by itself once the backend answers
    // again.
    ASSERT_TRUE(_rig.PumpUntil([&] { return !MarkShown(); }));
    EXPECT_TRUE(_rig.Stored(_rig.SignedInUid()).has_value());
}

TEST_F(SaveStatusTest, TheSettingsShowTheTimeSinceTheLastAcknowledgedSaveInThePlayersLanguage) {
    PopupFactory::Instance()->Settings();
    _rig.Pump(0.1);
    EXPECT_EQ(CloudSaveLine(), "Not saved to the cloud yet");  // a new player

    Game::Instance()->Sync().ManualSave();
    ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Stored(_rig.SignedInUid()).has_value(); }));
    _rig.Pump(1.1);  // the line follows the clock's heartbeat
    // rfind with position 0 matches at the start only. The last digit of the seconds is left open,
    // so a save 1 or 9 seconds old passes alike.
    EXPECT_EQ(CloudSaveLine().rfind("Last cloud save: 00m 0", 0), 0u) << CloudSaveLine();
    EXPECT_TRUE(CloudSaveLine().ends_with("s ago")) << CloudSaveLine();

    ASSERT_TRUE(_rig.Press("PopupCanvas/PopupSettings/Window/LanguageBtn"));
    ASSERT_TRUE(_rig.Press("PopupCanvas/PopupLanguage/Window/GermanBtn"));
    EXPECT_EQ(CloudSaveLine().rfind("Letzte Cloud-Sicherung: vor 00Min 0", 0), 0u)
        << CloudSaveLine();
}

}  // namespace
}  // namespace deepvein

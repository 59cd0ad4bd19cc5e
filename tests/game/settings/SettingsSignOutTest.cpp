/*
 * Follows a signed-in player through the settings popup with a running game and a backend: copying
 * the account identifier, and signing out. Setup launches the game, waits until it has started,
 * remembers the identifier and opens the settings. The identifier is kept in the fixture because
 * the signed-in one changes with the sign-out, while the stored save must still be looked up under
 * the old one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Platform.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

constexpr const char* kPopup = "PopupCanvas/PopupSettings/Window/";

// The settings of a signed-in player, against the backend.
class SettingsSignOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        _rig.Launch();
        ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Started(); }));
        _uid = _rig.SignedInUid();
        ASSERT_FALSE(_uid.empty());
        PopupFactory::Instance()->Settings();
    }
    // Counts launches by exact log lines, so starting over shows up as a second one.
    std::size_t Launches() {
        const auto& lines = _rig.Log().Lines();
        return static_cast<std::size_t>(
            std::count(lines.begin(), lines.end(), "[Info]: Application launch"));
    }

    testing::StartupRig _rig;
    std::string _uid;
};

TEST_F(SettingsSignOutTest, TheAccountLineShowsThePlayersIdentifierAndCopiesIt) {
    ASSERT_TRUE(_rig.Press(std::string(kPopup) + "CopyUidBtn"));
    EXPECT_EQ(_rig.GetPlatform().SystemClipboard().Text(), _uid);
}

TEST_F(SettingsSignOutTest, AConfirmedSignOutSavesAndStartsOverAtTheSignIn) {
    // Nothing is stored for the account yet, so a save found later must have been written after
    // this point.
    EXPECT_FALSE(_rig.Stored(_uid).has_value());
    ASSERT_TRUE(_rig.Press(std::string(kPopup) + "SignOutBtn"));
    // Gives the confirmation popup a moment to appear before its button is pressed.
    _rig.Pump(0.05);
    ASSERT_TRUE(_rig.Press("PopupCanvas/PopupConfirmation/Window/YesBtn"));
    ASSERT_TRUE(_rig.PumpUntil([&] { return Launches() == 2 && _rig.Stored(_uid).has_value(); }));
    EXPECT_TRUE(_rig.Log().Contains("[Info]: Authorization sign out"));
    // The new run asks for an account again: the remembered sign-in is gone.
    ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Chooser().IsOpen(); }));
    EXPECT_EQ(_rig.SignedInUid(), "");
}

}  // namespace
}  // namespace deepvein

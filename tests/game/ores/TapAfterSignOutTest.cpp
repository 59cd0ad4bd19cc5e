/*
 * Runs the whole application from launch through sign-out and a second sign-in, then checks that
 * tapping the ore still pays. The rig pumps the application until a condition holds, and the log
 * tells the test how far the startup has come. Each step waits for the one before it, since
 * popups, the reload and the sign-in take several frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/click/PointerClick.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

// A sign-out reloads the scene: the click source of the old scene is gone, and the new scene's
// one must take its place so the ore answers taps again.
TEST(TapAfterSignOutTest, TapsKeepWorkingAfterSignOutAndSignIn) {
    testing::StartupRig rig;
    // Counts lines equal to the whole text. The log keeps the lines of both runs, so a count of 2
    // marks the second launch or start.
    auto count = [&](const char* line) {
        const auto lines = rig.Log().Lines();
        return std::count(lines.begin(), lines.end(), line);
    };
    auto launches = [&] { return count("[Info]: Application launch"); };
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    ASSERT_TRUE(rig.Press("GameCanvas/Ore"));
    PointerClick* first = PointerClick::Instance();
    ASSERT_NE(first, nullptr);

    PopupFactory::Instance()->Settings();
    ASSERT_TRUE(rig.Press("PopupCanvas/PopupSettings/Window/SignOutBtn"));
    rig.Pump(0.05);
    ASSERT_TRUE(rig.Press("PopupCanvas/PopupConfirmation/Window/YesBtn"));
    ASSERT_TRUE(rig.PumpUntil([&] { return launches() == 2 && rig.Chooser().IsOpen(); }));
    rig.Chooser().Script(AccountCredentials{testing::kPlayerEmail, testing::kPlayerPassword});
    ASSERT_TRUE(rig.PumpUntil([&] { return count("[Info]: Application started") == 2; }));
    rig.Pump(0.1);

    ASSERT_NE(PointerClick::Instance(), nullptr);
    // Fetched again after the restart, as the Gold of the first run belongs to the game that was
    // torn down.
    Gold& gold = Game::Instance()->Get<Gold>();
    const BigValue before = gold.Amount();
    ASSERT_TRUE(rig.Press("GameCanvas/Ore"));
    EXPECT_GT(gold.Amount(), before);
    EXPECT_FALSE(rig.Log().Contains("[Warning]: Initialize duplicate Ore, destroy this"));
}

}  // namespace
}  // namespace deepvein

// The real game on its embedded backend: a player renames themselves in the statistics popup and
// taps; a second player on the same backend then finds both on the leaderboards.
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"
#include "tests/e2e/support/PassTutorial.h"

namespace deepvein::e2e {
namespace {

// Node paths run from the canvas down, joined by slashes. The constants stop at a popup's window,
// so the helpers and the test append the child they need.
const std::string kAccount = "PopupCanvas/AccountChooser/Window";
const std::string kStatistics = "PopupCanvas/PopupStatistics/Window";
const std::string kLeaders = "PopupCanvas/PopupLeaders/Window";
// Ends without an index: `Row` appends it, so `Row(1, "Name")` reads ".../LeadersItem1/Name". It
// must stay below `kLeaders`, as both are built at start-up in the order they are written.
const std::string kRows = kLeaders + "/Content/Viewport/List/LeadersItem";

// Both players use one game process in turn, signing out and in between. The helpers are bound to
// that process and leave the popups they open closed, so the next step can click on `GameCanvas`
// again.
class StatisticsDriveTest : public OnlineGameTest {
protected:
    StatisticsDriveTest() {
        ::unsetenv("DEEPVEIN_DEV_EMAIL");
        ::unsetenv("DEEPVEIN_DEV_PASSWORD");
    }

    // The member hides the free function of the same name, so the call inside has to be qualified
    // with `e2e::`.
    void Click(const std::string& path) { e2e::Click(*_game, path); }
    bool WaitFor(const std::string& path) { return WaitVisible(*_game, path); }
    // Unlike `e2e::Text`, a node that does not exist gives "" and records no failure. That lets
    // `Row` be polled before its row has been filled.
    std::string Text(const std::string& path) {
        const Json answer = _game->Send({{"cmd", "node"}, {"path", path}});
        return answer["ok"] == true ? answer["node"].value("text", "") : "";
    }
    void Type(const std::string& path, const std::string& text) { e2e::Type(*_game, path, text); }
    void SignIn(const std::string& email) {
        ASSERT_TRUE(WaitFor(kAccount + "/SignInBtn"));
        Type(kAccount + "/Email", email);
        Type(kAccount + "/Password", "deep vein 2024");
        Click(kAccount + "/SignInBtn");
        ASSERT_TRUE(WaitStarted(*_game));
    }
    void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            Click("GameCanvas/Ore");
        }
        // Long enough for a shower of falling gold, which hides the buttons, to end.
        _game->Send({{"cmd", "advance"}, {"seconds", 30.0}});
    }
    void Rename(const std::string& name) {
        Click("GameCanvas/Ui/StatisticBtn");
        ASSERT_TRUE(WaitFor(kStatistics + "/RenameBtn"));
        Click(kStatistics + "/RenameBtn");
        ASSERT_TRUE(WaitFor("PopupCanvas/PopupRename/Window/ConfirmBtn"));
        Type("PopupCanvas/PopupRename/Window/InputName", name);
        Click("PopupCanvas/PopupRename/Window/ConfirmBtn");
        // Game time only, with no polling: the new name must show in the statistics popup within
        // this tenth of a second.
        _game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
        EXPECT_EQ(Text(kStatistics + "/PlayerName"), name);
        Click(kStatistics + "/Header/CloseBtn");
        _game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
    }
    // Returns right after the confirmation; the wait for the sign-in button in `SignIn` covers the
    // change of screen.
    void SignOut() {
        Click("GameCanvas/Ui/SettingsBtn");
        ASSERT_TRUE(WaitFor("PopupCanvas/PopupSettings/Window/SignOutBtn"));
        Click("PopupCanvas/PopupSettings/Window/SignOutBtn");
        ASSERT_TRUE(WaitFor("PopupCanvas/PopupConfirmation/Window/YesBtn"));
        Click("PopupCanvas/PopupConfirmation/Window/YesBtn");
    }
    // `i` counts from zero while the shown position counts from one: row 0 reads "#1".
    std::string Row(int i, const char* cell) {
        return Text(kRows + std::to_string(i) + "/" + cell);
    }

    // Launched after the base constructor has set the data and config directories, which the
    // program inherits, and destroyed before the base removes them.
    std::unique_ptr<DriverProcess> _game = Launch();
};

TEST_F(StatisticsDriveTest, BothPopupsShowTheStatisticsAndTheBoardRanksTwoPlayers) {
    // A new player's statistics button shows after the tutorial's taps.
    SignIn("ann@example.com");
    // Ann's 20 extra taps against Bob's 5 put her 15 ahead, which fixes the order on the taps
    // board.
    PassTutorial(*_game, kTapsToStatistics + 20);
    Rename("Ann");
    SignOut();  // saves Ann's progress first

    SignIn("bob@example.com");
    PassTutorial(*_game, kTapsToStatistics);
    Rename("Bob");
    Tap(5);
    const Json statistics = Ok(*_game, {{"cmd", "statistics"}});
    // An exact count, so it also shows that Bob did not inherit Ann's taps.
    EXPECT_EQ(statistics["statistics"]["Taps"], kTapsToStatistics + 5);
    // All of Bob's gold came from his taps, whatever a tap is worth with the machines on.
    const double mined = Gold(*_game);
    // At zero the tolerance below would be zero too, and two empty totals would agree.
    ASSERT_GT(mined, 0.0);
    EXPECT_NEAR(std::stod(statistics["statistics"]["TotalMinedGold"].get<std::string>()), mined,
                mined * 1e-9);

    Click("GameCanvas/Ui/StatisticBtn");
    ASSERT_TRUE(WaitFor(kStatistics + "/LeadersBtn"));
    EXPECT_EQ(Text(kStatistics + "/Content/Viewport/List/StatisticItem1/Name"),
              "Taps: " + std::to_string(kTapsToStatistics + 5));
    Click(kStatistics + "/LeadersBtn");
    ASSERT_TRUE(WaitFor(kRows + "0"));  // the answer came over the network
    EXPECT_EQ(Text(kLeaders + "/Header/Title"), "TOTAL MINED GOLD");
    // Read directly because `Visible` is also false for a missing node; here a missing icon fails
    // the check.
    EXPECT_EQ(_game->Send({{"cmd", "node"}, {"path", kLeaders + "/IconLoad"}})["node"]["visible"],
              false);

    Click(kLeaders + "/TabTaps");
    ASSERT_TRUE(AdvanceUntil(*_game, [&] { return Row(1, "Name") == "Bob"; }));
    EXPECT_EQ(Text(kLeaders + "/Header/Title"), "TAPS");
    EXPECT_EQ(Row(0, "Pos"), "#1");
    EXPECT_EQ(Row(0, "Name"), "Ann");
    EXPECT_EQ(Row(0, "Stat"), std::to_string(kTapsToStatistics + 20));
    EXPECT_EQ(Row(1, "Pos"), "#2");
    EXPECT_EQ(Row(1, "Stat"), std::to_string(kTapsToStatistics + 5));

    Click(kLeaders + "/StatisticsBtn");
    ASSERT_TRUE(WaitFor(kStatistics + "/PlayerName"));
    EXPECT_EQ(Text(kStatistics + "/PlayerName"), "Bob");
    const Json overflows = _game->Send({{"cmd", "overflows"}});
    EXPECT_TRUE(overflows["overflows"].empty()) << overflows;
    Quit(*_game);
}

}  // namespace
}  // namespace deepvein::e2e

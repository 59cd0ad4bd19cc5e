// The real game on its embedded backend: a player signs out from the settings and comes back,
// reads and copies their identifier, and is told why a sign-in did not work.
#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

const std::string kWindow = "PopupCanvas/AccountChooser/Window";
const std::string kSettings = "PopupCanvas/PopupSettings/Window";
constexpr const char* kEmail = "miner@example.com";
// Has 14 characters, within the 8 to 1024 that the dialog accepts.
constexpr const char* kPassword = "deep vein 2024";

class AccountSessionTest : public OnlineGameTest {
protected:
    // Runs before a test body launches the game, so a developer account set in the surrounding
    // environment cannot sign in instead of the typed one.
    AccountSessionTest() {
        ::unsetenv("DEEPVEIN_DEV_EMAIL");
        ::unsetenv("DEEPVEIN_DEV_PASSWORD");
    }

    bool WaitFor(DriverProcess& game, const std::string& path) { return WaitVisible(game, path); }
    // Fills in the account dialog once it is up and presses Sign in.
    void SignIn(DriverProcess& game, const std::string& email, const std::string& password) {
        // A failure here ends only this helper, not the test that called it; the caller's next
        // wait then has to notice that no sign-in happened.
        ASSERT_TRUE(WaitFor(game, kWindow + "/SignInBtn"));
        Type(game, kWindow + "/Email", email);
        Type(game, kWindow + "/Password", password);
        Click(game, kWindow + "/SignInBtn");
    }
    // A node that carries no text gives an empty string, so the result can be compared while
    // polling.
    std::string Text(DriverProcess& game, const std::string& path) {
        return game.Send({{"cmd", "node"}, {"path", path}})["node"].value("text", "");
    }
};

TEST_F(AccountSessionTest, SignOutFromTheSettingsSavesAndReturnsToTheAccountDialog) {
    auto game = Launch();
    SignIn(*game, kEmail, kPassword);
    ASSERT_TRUE(WaitStarted(*game));
    Ok(*game, {{"cmd", "grant"}, {"gold", 4321}});
    // The grant opens a reward popup; it is confirmed and given a second of game time before the
    // settings button is pressed.
    ASSERT_TRUE(WaitFor(*game, "PopupCanvas/PopupReward/Window/OkBtn"));
    Click(*game, "PopupCanvas/PopupReward/Window/OkBtn");
    game->Send({{"cmd", "advance"}, {"seconds", 1.0}});
    // Read while signed in, as the reference for the label, the clipboard and the account that is
    // loaded after the second sign-in.
    const std::string uid = game->Send({{"cmd", "state"}})["state"]["System"]["AuthUID"];
    ASSERT_FALSE(uid.empty());

    Click(*game, "GameCanvas/Ui/SettingsBtn");
    ASSERT_TRUE(WaitFor(*game, kSettings + "/Uid"));
    EXPECT_EQ(Text(*game, kSettings + "/Uid"), "Player ID: " + uid);
    Click(*game, kSettings + "/CopyUidBtn");
    EXPECT_EQ(game->Send({{"cmd", "clipboard"}})["text"], uid);

    Click(*game, kSettings + "/SignOutBtn");
    ASSERT_TRUE(WaitFor(*game, "PopupCanvas/PopupConfirmation/Window/YesBtn"));
    Click(*game, "PopupCanvas/PopupConfirmation/Window/YesBtn");
    // The scene starts over at the sign-in, which asks again with nothing filled in.
    ASSERT_TRUE(WaitFor(*game, kWindow + "/Email"));
    EXPECT_EQ(game->Send({{"cmd", "node"}, {"path", kWindow + "/Email"}})["node"]["value"], "");

    // The same credentials must lead back to the existing account, not to a new one, which the
    // unchanged identifier shows.
    SignIn(*game, kEmail, kPassword);
    ASSERT_TRUE(WaitStarted(*game));
    const Json loaded = game->Send({{"cmd", "state"}})["state"];
    EXPECT_EQ(loaded["System"]["AuthUID"], uid);
    // The granted 4321 is 4.321 times ten to the third, so an exponent of 3 shows that the gold
    // was saved at sign-out and loaded again.
    EXPECT_EQ(loaded["Resources"]["Gold"]["Exponent"], 3);
}

TEST_F(AccountSessionTest, AWrongPasswordShowsItsReasonAndKeepsTheEmail) {
    auto game = Launch();
    SignIn(*game, kEmail, kPassword);  // the account is made
    ASSERT_TRUE(WaitStarted(*game));
    Click(*game, "GameCanvas/Ui/SettingsBtn");
    ASSERT_TRUE(WaitFor(*game, kSettings + "/SignOutBtn"));
    Click(*game, kSettings + "/SignOutBtn");
    ASSERT_TRUE(WaitFor(*game, "PopupCanvas/PopupConfirmation/Window/YesBtn"));
    Click(*game, "PopupCanvas/PopupConfirmation/Window/YesBtn");
    ASSERT_TRUE(WaitFor(*game, kWindow + "/Email"));
    EXPECT_EQ(Text(*game, kWindow + "/NewAccountHint"),
              "A new e-mail address creates a new account.");

    SignIn(*game, kEmail, "not the password");
    // The refusal arrives some time after the click, so the message is polled for while the game
    // advances.
    ASSERT_TRUE(AdvanceUntil(
        *game, [&] { return Text(*game, kWindow + "/Message") == "Wrong e-mail or password."; }));
    EXPECT_EQ(game->Send({{"cmd", "node"}, {"path", kWindow + "/Email"}})["node"]["value"], kEmail);
    // Only the password is emptied, so the next step has to type just that field.
    EXPECT_EQ(game->Send({{"cmd", "node"}, {"path", kWindow + "/Password"}})["node"]["value"], "");

    // A password too short never leaves the game.
    Type(*game, kWindow + "/Password", "short");
    Click(*game, kWindow + "/SignInBtn");
    // One short step is enough here because the length check waits for no answer: "short" has 5
    // characters, below the minimum of 8.
    game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Text(*game, kWindow + "/Message"), "The password needs 8 to 1024 characters.");
    EXPECT_EQ(game->Send({{"cmd", "node"}, {"path", kWindow + "/Email"}})["node"]["value"], kEmail);

    // Neither failed attempt may block the account: the right password still signs in from the
    // same dialog.
    SignIn(*game, kEmail, kPassword);
    ASSERT_TRUE(WaitStarted(*game));
}

}  // namespace
}  // namespace deepvein::e2e

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

// Adds the lines of this log answer to those gathered by earlier calls and searches them all, so a
// line counts as logged even if a later answer no longer contains it. The caller keeps one list
// for each program.
bool Logged(DriverProcess& game, const std::string& wanted, std::vector<std::string>& seen) {
    const Json log = game.Send({{"cmd", "log"}});
    for (const auto& line : log["lines"]) {
        seen.push_back(line);
    }
    for (const std::string& line : seen) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

TEST_F(AccountSessionTest, TwoCopiesStartedTogetherLeaveThePlayerSignedIn) {
    {
        // A first run makes the account and quits cleanly, leaving a remembered sign-in for the
        // two copies to find.
        auto game = Launch();
        SignIn(*game, kEmail, kPassword);
        ASSERT_TRUE(WaitStarted(*game));
        game->Send({{"cmd", "quit"}});
        ASSERT_EQ(game->Wait(60.0), 0);
    }
    auto first = Launch();
    auto second = Launch();
    std::vector<std::string> firstLog;
    std::vector<std::string> secondLog;
    const std::string started = "[Info]: Application started";
    const std::string popup = "PopupCanvas/PopupAlreadyRunning/Window/QuitBtn";
    // A copy counts as refused once the quit button of the already-running popup exists.
    const auto refuses = [&](DriverProcess& game) {
        return game.Send({{"cmd", "node"}, {"path", popup}})["ok"] == true;
    };
    ASSERT_TRUE(AdvanceUntil(*first, [&] {
        // AdvanceUntil moves only the first copy, so the second is stepped here; otherwise it
        // would stand still and never reach either outcome.
        second->Send({{"cmd", "advance"}, {"seconds", 0.02}});
        // Both results are worked out before they are combined, so each copy's log is read in
        // every round even while the other is undecided.
        const bool a = Logged(*first, started, firstLog) || refuses(*first);
        const bool b = Logged(*second, started, secondLog) || refuses(*second);
        return a && b;
    }));
    // One plays, signed in without being asked; the other says so and quits at its button.
    const bool firstPlays = Logged(*first, started, firstLog);
    // Either copy may win the start, so the roles and the matching log are chosen from the
    // outcome, not from the launch order.
    DriverProcess& playing = firstPlays ? *first : *second;
    DriverProcess& refusedCopy = firstPlays ? *second : *first;
    std::vector<std::string>& refusedLog = firstPlays ? secondLog : firstLog;
    ASSERT_TRUE(refuses(refusedCopy));
    refusedCopy.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    // Called only to gather what the last second added to the log; the result is not needed.
    Logged(refusedCopy, started, refusedLog);
    for (const std::string& line : refusedLog) {
        // The refused copy must not have contacted the backend or signed in, since that could
        // disturb the session of the copy that plays.
        EXPECT_EQ(line.find("Contacting"), std::string::npos) << line;
        EXPECT_EQ(line.find("Signed"), std::string::npos) << line;
    }
    // The node command fails for a dialog that is not there, so false means the playing copy did
    // not ask for credentials.
    EXPECT_EQ(playing.Send({{"cmd", "node"}, {"path", "PopupCanvas/AccountChooser"}})["ok"], false);
    Click(refusedCopy, popup);
    // The button quits by itself: the next frame ends the program without being told to.
    refusedCopy.Send({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(refusedCopy.Wait(60.0), 0);

    playing.Send({{"cmd", "quit"}});
    ASSERT_EQ(playing.Wait(60.0), 0);
    // Still signed in: the next start asks nobody.
    auto next = Launch();
    // Watched during the whole start and never reset, since a dialog that opened and closed again
    // would be missed by one look at the end.
    bool dialogSeen = false;
    ASSERT_TRUE(WaitStarted(*next, [&] {
        dialogSeen = dialogSeen ||
                     next->Send({{"cmd", "node"}, {"path", "PopupCanvas/AccountChooser"}})["ok"];
    }));
    EXPECT_FALSE(dialogSeen);
}

}  // namespace
}  // namespace deepvein::e2e

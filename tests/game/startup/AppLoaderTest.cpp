/*
 * Runs the game's start-up on a StartupRig, which gives a test the engine, the platform, the log,
 * the account chooser and a backend it can stop, start and administer. A test prepares the server
 * or the chooser, calls Launch, then pumps until a popup appears or Started holds, and judges by
 * log lines, popups, scene nodes and the stored document. Launching again on the same rig brings
 * back the same account, which is how the ban and stored-document tests get an existing player.
 * Pausing the engine triggers a save, so tests pause to cause a write or to prove that none
 * happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/cloud/CloudSaves.h"
#include "framework/server/Server.h"
#include "game/core/Game.h"
#include "game/startup/AppLoader.h"
#include "server/storage/Storage.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

using testing::StartupRig;

constexpr const char* kFailure = "PopupCanvas/PopupStartFailure/Window/";

// Presses `button` ("ActionBtn", "QuitBtn") on the topmost start-up failure popup, the one the
// player sees; true when the press reached it.
bool PressOnTopFailure(StartupRig& rig, const std::string& button) {
    engine::Node* layer = rig.GetEngine().GetScene().Find("PopupCanvas");
    if (layer == nullptr) {
        return false;
    }
    // Walks from the last child back because several popups of this name can be up at once, as
    // after a failed read, and the last one lies on top. A destroyed popup may still be among the
    // children and is passed over.
    for (auto it = layer->Children().rbegin(); it != layer->Children().rend(); ++it) {
        if ((*it)->Name() == "PopupStartFailure" && !(*it)->IsDestroyed()) {
            engine::Node* node = (*it)->Find("Window/" + button);
            // A hidden button counts as not pressed; a ban, for one, hides "ActionBtn".
            if (node == nullptr || !node->ActiveInHierarchy()) {
                return false;
            }
            // Pressing at the centre and comparing the handler gives false when something else
            // lies over the button.
            return engine::PointerInput::Press(rig.GetEngine().GetScene(),
                                               node->WorldRect().Center())
                       .handler == node;
        }
    }
    return false;
}

// The stage lines of a start-up that reaches the game, in order.
const std::vector<std::string> kStartedLines = {
    "[Info]: Application launch",
    "[Info]: Pre initialization",
    "[Info]: Contacting to server",
    "[Info]: Server response",
    "[Info]: Check engineering works on server",
    "[Info]: Check version app",
    "[Info]: Contacting to authorization",
    "[Info]: Auth response",
    "[Info]: Contacting to firestore",
    "[Info]: Firestore response",
    "[Info]: Create new player",
    "[Info]: Initialization",
    "[Info]: Post initialization",
    "[Info]: Load scene",
    "[Info]: Application started",
};

// True when `expected` appear in `lines` in this order (other lines may come between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // Counts how many expected lines have been met so far. With A, B expected, the lines A, X, B
    // take it from 0 to 1, 1 and 2, which is true; B, A leave it at 1, which is false. Lines must
    // match whole, and an empty expectation is true.
    std::size_t next = 0;
    for (const std::string& line : lines) {
        if (next < expected.size() && line == expected[next]) {
            ++next;
        }
    }
    return next == expected.size();
}

bool HasPopup(StartupRig& rig, const std::string& name) {
    for (const std::string& popup : rig.Popups()) {
        if (popup == name) {
            return true;
        }
    }
    return false;
}

// Sends the game to the background (the pause save) and waits until the backend has answered.
void PauseAndSettle(StartupRig& rig) {
    rig.GetEngine().Pause();
    // A failed ASSERT leaves this helper alone, not the test that called it, and it compiles here
    // because the helper returns void.
    ASSERT_TRUE(rig.SettleSavesWhilePaused());
}

TEST(AppLoaderTest, ANewPlayerReachesTheGameThroughEveryStageInOrder) {
    StartupRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    EXPECT_TRUE(InOrder(rig.Log().Lines(), kStartedLines));
    EXPECT_TRUE(rig.GetPlatform().ScreenNeverSleeps());
    // The loading screen and the loader's own node have to be gone once the game scene is up.
    EXPECT_EQ(rig.GetEngine().GetScene().Find("LoaderCanvas"), nullptr);
    EXPECT_EQ(rig.GetEngine().GetScene().Find("AppLoader"), nullptr);
    EXPECT_NE(rig.GetEngine().GetScene().Find("GameCanvas"), nullptr);
    EXPECT_FALSE(rig.Log().Contains("Unknown error"));
}

TEST(AppLoaderTest, ThePauseAfterStartSavesTheNewPlayersDocument) {
    StartupRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    const std::string uid = rig.SignedInUid();
    ASSERT_FALSE(uid.empty());
    // Reaching the game writes nothing by itself; the first document comes from the pause below.
    EXPECT_FALSE(rig.Stored(uid).has_value());
    PauseAndSettle(rig);
    const auto stored = rig.Stored(uid);
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(stored->Text.find("\"PlayerName\":\"Player-"), std::string::npos) << stored->Text;
    EXPECT_NE(stored->Text.find(testing::kPlayerEmail), std::string::npos);
}

TEST(AppLoaderTest, ServerDownShowsTheConnectionErrorAndTheRetryGoesOnOnceItIsBack) {
    StartupRig rig;
    // Stopped before Launch, so the very first contact fails.
    rig.StopBackend();
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return HasPopup(rig, "PopupServerConnectionError"); }));
    // This line is logged for a failed contact too, so it marks the end of the attempt and not its
    // success.
    EXPECT_TRUE(rig.Log().Contains("[Info]: Server response"));
    EXPECT_TRUE(rig.Log().Contains("[Error]: "));  // the transport's own words
    EXPECT_EQ(rig.PopupText("PopupServerConnectionError"),
              "No connection to the server. Check your internet connection and try again.");
    EXPECT_FALSE(rig.Log().Contains("Contacting to authorization"));

    // The backend has to be up again before the press, because the press is what starts the next
    // attempt.
    rig.StartBackend();
    ASSERT_TRUE(rig.Press("PopupCanvas/PopupServerConnectionError/Window/ReconnectBtn"));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    EXPECT_TRUE(rig.Log().Contains("[Info]: Reconnect to destination host"));
}

TEST(AppLoaderTest, MaintenanceStopsBeforeSignInAndEachRetryShowsItAgain) {
    StartupRig rig;
    rig.Admin({"maintenance", "on"});
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return HasPopup(rig, "PopupServerConnectionError"); }));
    EXPECT_TRUE(rig.Log().Contains("[Error]: Engineering works on server"));
    EXPECT_EQ(rig.PopupText("PopupServerConnectionError"),
              "The server is under maintenance. Please try again a little later.");

    ASSERT_TRUE(rig.Press("PopupCanvas/PopupServerConnectionError/Window/ReconnectBtn"));
    rig.Pump(0.1);
    // The first popup may still be up, so its presence would prove nothing. A second log line
    // shows that the retry has run its course.
    ASSERT_TRUE(rig.PumpUntil(
        [&] { return rig.Log().Count("[Error]: Engineering works on server") == 2; }));
    // Gives a stacked popup or a late sign-in half a second to show itself before both are ruled
    // out.
    rig.Pump(0.5);
    EXPECT_EQ(rig.Popups(), std::vector<std::string>{"PopupServerConnectionError"});
    EXPECT_FALSE(rig.Log().Contains("Contacting to authorization"));
    EXPECT_EQ(rig.Chooser().OpenCount(), 0u);
}

TEST(AppLoaderTest, TheDevelopClientSkipsMaintenanceAndVersionChecks) {
    AppLoaderSettings settings;
    settings.isDevelopClient = true;
    StartupRig rig(settings);
    // Maintenance alone stops an ordinary client before sign-in, as the test above shows. Here a
    // forced update is set as well, and the develop client passes both.
    rig.Admin({"maintenance", "on"});
    rig.Admin({"versions", "9.9.9"});
    rig.Admin({"force-update", "on"});
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    EXPECT_FALSE(rig.Log().Contains("Check engineering works on server"));
    EXPECT_FALSE(rig.Log().Contains("Check version app"));
}

TEST(AppLoaderTest, AnOutdatedVersionStopsAtTheUpdatePopupOnlyWhenForced) {
    {
        // Outdated and forced: the start stops at the popup before sign-in. Each block has a rig
        // of its own, so no server setting carries over.
        StartupRig rig;
        rig.Admin({"versions", "0.9.0", "9.9.9"});
        rig.Admin({"force-update", "on"});
        rig.Launch();
        ASSERT_TRUE(rig.PumpUntil([&] { return HasPopup(rig, "PopupUpdateGame"); }));
        EXPECT_TRUE(
            rig.Log().Contains("[Warning]: The game version is outdated. Please update the game"));
        EXPECT_EQ(rig.PopupText("PopupUpdateGame"),
                  "A new version of the game is out. Please update to keep playing.");
        rig.Pump(0.5);
        EXPECT_FALSE(rig.Log().Contains("Contacting to authorization"));
    }
    {
        // Outdated but not forced: the start goes through and leaves just the warning in the log.
        StartupRig rig;
        rig.Admin({"versions", "0.9.0", "9.9.9"});
        rig.Launch();
        ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
        EXPECT_TRUE(rig.Log().Contains("[Warning]: The game version is outdated"));
    }
    {
        StartupRig rig;
        // Forced but not outdated. The list differs from the ones above in its second entry alone,
        // 1.0.0 instead of 9.9.9, and that is enough to silence the warning.
        rig.Admin({"versions", "0.9.0", "1.0.0"});
        rig.Admin({"force-update", "on"});
        rig.Launch();
        ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
        EXPECT_FALSE(rig.Log().Contains("The game version is outdated"));
    }
}

TEST(AppLoaderTest, ABannedPlayerStopsAtTheBannedPopupAndNothingIsSaved) {
    StartupRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    const std::string uid = rig.SignedInUid();
    // The account needs a stored document before the ban, both for the next run to find and for
    // the comparison at the end.
    PauseAndSettle(rig);
    rig.GetEngine().Resume();
    const auto before = rig.Stored(uid);
    ASSERT_TRUE(before.has_value());

    rig.Admin({"ban", uid});
    rig.Launch();  // a new run: the remembered sign-in brings the same account back
    ASSERT_TRUE(rig.PumpUntil([&] { return HasPopup(rig, "PopupStartFailure"); }));
    EXPECT_TRUE(rig.Log().Contains("[Info]: Player found in firestore"));
    EXPECT_EQ(rig.PopupText("PopupStartFailure"), "This account has been blocked.");
    // The first run had built this node, so its absence shows that the new run did not get as far
    // as the game.
    EXPECT_EQ(rig.GetEngine().GetScene().Find("GameCanvas"), nullptr);
    // Quitting is the one way on.
    EXPECT_FALSE(
        rig.GetEngine().GetScene().Find(std::string(kFailure) + "ActionBtn")->ActiveInHierarchy());
    ASSERT_TRUE(PressOnTopFailure(rig, "QuitBtn"));
    EXPECT_TRUE(rig.GetPlatform().IsQuitRequested());

    // A pause makes a running game save, so both the pause and the quit are tried here. The
    // document must keep its sequence number and its text.
    rig.GetEngine().Pause();
    rig.GetEngine().Quit();
    rig.Pump(0.2);
    const auto after = rig.Stored(uid);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->Sequence, before->Sequence);
    EXPECT_EQ(after->Text, before->Text);
}

TEST(AppLoaderTest, AFailedReadIsRetriedThenOffersTryAgainWhichStartsOnceTheServerIsBack) {
    StartupRig rig;
    // The backend goes away right after the sign-in, so the document read cannot be answered.
    rig.Log().OnLine([&](std::string_view line) {
        // In the list of stage lines this one comes right before the contact to firestore, so
        // stopping here lets the sign-in finish and cuts off the read.
        if (line == "[Info]: Auth response") {
            rig.StopBackend();
        }
    });
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Popups().size() >= 2; }));
    const std::vector<std::string> lines = rig.Log().Lines();
    // Three retries are logged before the start gives up.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("trying again") != std::string::npos;
                            }),
              3);
    // Two popups of the same name lie on each other, which is why the press below goes through
    // PressOnTopFailure and not through a path.
    EXPECT_EQ(rig.Popups(), (std::vector<std::string>{"PopupStartFailure", "PopupStartFailure"}));
    EXPECT_EQ(rig.PopupText("PopupStartFailure"), "Unknown error");
    EXPECT_TRUE(rig.Log().Contains("[Critical]: Unknown error"));
    EXPECT_FALSE(rig.Log().Contains("Initialization"));
    const std::string uid = rig.SignedInUid();
    // The backend comes back before the pause, so a save could succeed. That makes the missing
    // document proof that none was tried, and not that one failed.
    rig.StartBackend();
    rig.GetEngine().Pause();
    rig.Pump(0.5);
    EXPECT_FALSE(rig.Stored(uid).has_value());
    rig.GetEngine().Resume();

    ASSERT_TRUE(PressOnTopFailure(rig, "ActionBtn"));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    EXPECT_TRUE(rig.Popups().empty() || !HasPopup(rig, "PopupStartFailure"));
    EXPECT_FALSE(rig.GetPlatform().IsQuitRequested());
}

// Writes `text` as the player's stored document behind the schema's back, as a store damaged
// outside the game (or written before a check existed) would hold it, and starts a new run.
// Gives the player's uid.
std::string RelaunchWithStored(StartupRig& rig, const char* text) {
    rig.Launch();
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    // The first run's save has to be answered before the text is replaced, or it could land later
    // and overwrite the damaged document.
    PauseAndSettle(rig);
    rig.GetEngine().Resume();
    backend::SaveRequest broken;
    broken.Uid = rig.SignedInUid();
    broken.Text = text;
    broken.Force = true;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(rig.Backend().GetStorage().SaveDocument(broken).Stored);
    // The new run is launched but not pumped, so the caller can still read the document as it was
    // written before the start-up goes on.
    rig.Launch();
    return broken.Uid;
}

TEST(AppLoaderTest, ADamagedDocumentOffersToKeepPlayingFromItsReadableSections) {
    StartupRig rig;
    // Two kinds of damage next to one healthy section: a number where the name belongs, a null
    // section, and a pickaxe at level 12 that has to survive.
    const std::string uid = RelaunchWithStored(
        rig, R"({"System":{"Ban":false,"PlayerName":7},"Pickaxe":{"Level":12},"Bonuses":null})");
    const auto before = rig.Stored(uid);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(rig.PumpUntil([&] { return HasPopup(rig, "PopupStartFailure"); }));
    EXPECT_EQ(rig.PopupText("PopupStartFailure"),
              "Part of your saved game is damaged and cannot be read. You can keep playing from "
              "what could be read (the rest starts over) or quit.");
    // The log names the exact place of the damage, so it can be found without reading the whole
    // document.
    EXPECT_TRUE(rig.Log().Contains("/System/PlayerName"));
    EXPECT_TRUE(rig.Log().Contains("[Warning]: Starts at its default: /Bonuses"));
    EXPECT_NE(rig.GetEngine().GetScene().Find("LoaderCanvas"), nullptr);
    // Nothing is written while the player decides.
    rig.GetEngine().Pause();
    rig.Pump(0.5);
    EXPECT_EQ(rig.Stored(uid)->Sequence, before->Sequence);
    rig.GetEngine().Resume();

    // Here "ActionBtn" means to keep playing; after a failed read the same button means to try
    // again.
    ASSERT_TRUE(PressOnTopFailure(rig, "ActionBtn"));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    PauseAndSettle(rig);
    const auto after = rig.Stored(uid);
    // Now a write is expected, so the sequence number has to grow. Level 12 is kept, and the
    // unreadable name 7 gives way to a generated one.
    EXPECT_GT(after->Sequence, before->Sequence);
    EXPECT_NE(after->Text.find("\"Pickaxe\":{\"Level\":12}"), std::string::npos) << after->Text;
    EXPECT_NE(after->Text.find("\"PlayerName\":\"Player-"), std::string::npos) << after->Text;
}

TEST(AppLoaderTest, ADamagedDocumentCanBeLeftByQuittingWithNothingWritten) {
    StartupRig rig;
    // Text where it cannot be read as a time counts as damage too, so the same popup appears.
    const std::string uid = RelaunchWithStored(rig, R"({"System":{"LastGameTime":"yesterday"}})");
    const auto before = rig.Stored(uid);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(rig.PumpUntil([&] { return HasPopup(rig, "PopupStartFailure"); }));
    ASSERT_TRUE(PressOnTopFailure(rig, "QuitBtn"));
    EXPECT_TRUE(rig.GetPlatform().IsQuitRequested());
    rig.GetEngine().Pause();
    rig.GetEngine().Quit();
    rig.Pump(0.2);
    // Neither the pause nor the quit may replace the damaged text with defaults, so what was
    // stored is still there for the next run.
    EXPECT_EQ(rig.Stored(uid)->Text, before->Text);
}

TEST(AppLoaderTest, ImpossibleStoredValuesArePlayedWithinTheirRange) {
    StartupRig rig;
    // These values have the right types and are merely out of range, so the start goes through
    // without a popup. The absent System section raises none either.
    const std::string uid =
        RelaunchWithStored(rig, R"({"Resources":{"Gold":{"Mantissa":-5,"Exponent":3},"Gem":-1000},
        "Pickaxe":{"Level":-4},"Statistic":{"Taps":-9,
        "MaxMinedPerTap":{"Mantissa":1.0,"Exponent":9223372036854775807}}})");
    // Waits for the warning and the start together, since the warning alone would let the test go
    // on before the game is up.
    ASSERT_TRUE(rig.PumpUntil([&] {
        return rig.Log().Contains("[Warning]: Stored values out of range were brought within it") &&
               rig.Started();
    }));
    EXPECT_FALSE(HasPopup(rig, "PopupStartFailure"));
    PauseAndSettle(rig);
    const auto saved = nlohmann::json::parse(rig.Stored(uid)->Text);
    EXPECT_EQ(saved["Resources"]["Gem"], 0);
    // The negative mantissa -5 becomes 0, so the player starts with no gold and not with a debt.
    EXPECT_EQ(saved["Resources"]["Gold"]["Mantissa"], 0.0);
    EXPECT_EQ(saved["Pickaxe"]["Level"], 1);  // the pickaxe's own floor, above the clamp's 0
    EXPECT_EQ(saved["Statistic"]["Taps"], 0);
    // The stored exponent is the largest signed 64-bit number. It is not cut down to some upper
    // limit: the saved exponent is 0.
    EXPECT_EQ(saved["Statistic"]["MaxMinedPerTap"]["Exponent"], 0);
}

}  // namespace
}  // namespace deepvein

namespace deepvein {
namespace {

TEST(AppLoaderSignInTest, ACancelledChoiceOffersTheSignInAgainOrQuitting) {
    StartupRig rig;
    rig.Chooser().Script(std::nullopt);  // the player cancels first
    rig.Launch();
    // Set inside the pump's condition and used after it, so the checks below look at the very node
    // that ended the wait.
    engine::Node* line = nullptr;
    // The line can be in the scene while still hidden, so both its presence and its activity are
    // tested.
    ASSERT_TRUE(rig.PumpUntil([&] {
        line = rig.GetEngine().GetScene().Find("LoaderCanvas/SignInLine");
        return line != nullptr && line->ActiveInHierarchy();
    }));
    EXPECT_TRUE(rig.Log().Contains("[Warning]: Authentication was canceled"));
    const engine::Node* text = line->Find("Text");
    EXPECT_EQ(text->GetComponent<engine::Text>()->Value(),
              "You are not signed in. Sign in to play, or quit.");
    EXPECT_EQ(rig.GetEngine()
                  .GetScene()
                  .Find("LoaderCanvas/Description")
                  ->GetComponent<engine::Text>()
                  ->Value(),
              "Signing in...");

    ASSERT_TRUE(rig.Press("LoaderCanvas/SignInLine/SignInAgainBtn"));
    // Hidden by the press itself, before another frame is pumped. The node stays in the scene, so
    // the pointer can still be used.
    EXPECT_FALSE(line->ActiveInHierarchy());
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Started(); }));
    // One opening for the scripted cancel and one for the new try, which has no script of its own
    // and signs in.
    EXPECT_EQ(rig.Chooser().OpenCount(), 2u);
    EXPECT_FALSE(rig.GetPlatform().IsQuitRequested());
}

TEST(AppLoaderSignInTest, QuitOnTheSignInLineQuits) {
    StartupRig rig;
    rig.Chooser().Script(std::nullopt);
    rig.Launch();
    ASSERT_TRUE(rig.PumpUntil([&] {
        const engine::Node* line = rig.GetEngine().GetScene().Find("LoaderCanvas/SignInLine");
        return line != nullptr && line->ActiveInHierarchy();
    }));
    ASSERT_TRUE(rig.Press("LoaderCanvas/SignInLine/QuitBtn"));
    // Checked right after the press, so the request to quit has to be made without waiting for a
    // further frame.
    EXPECT_TRUE(rig.GetPlatform().IsQuitRequested());
}

}  // namespace
}  // namespace deepvein

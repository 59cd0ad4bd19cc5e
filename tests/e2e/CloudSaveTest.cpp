// The real game on its embedded backend: what a save writes is what the next start loads, even
// when the program is killed right after the backend answered.
#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

// Signed in through the developer account, so no dialog waits for typing.
class CloudSaveTest : public OnlineGameTest {
protected:
    CloudSaveTest() {
        ::setenv("DEEPVEIN_DEV_EMAIL", "e2e@example.com", 1);
        ::setenv("DEEPVEIN_DEV_PASSWORD", "e2e password 123", 1);
    }
};

TEST_F(CloudSaveTest, KilledRightAfterThePauseSaveWasAnsweredTheNextStartLoadsThatDocument) {
    Json saved;
    {
        auto game = Launch();
        ASSERT_TRUE(WaitStarted(*game));
        Ok(*game, {{"cmd", "grant"}, {"gold", 123456}, {"gems", 7}});
        saved = game->Send({{"cmd", "state"}})["state"];
        ASSERT_EQ(game->Send({{"cmd", "pause"}})["paused"], true);
        // Still in the background: the save goes out and is answered while paused.
        ASSERT_TRUE(AdvanceUntil(*game, [&] {
            return game->Send({{"cmd", "state"}})["savesSettled"] == true;
        }));
        // The destructor kills the program with SIGKILL: no quit, no flush.
    }
    auto game = Launch();
    ASSERT_TRUE(WaitStarted(*game));
    const Json loaded = game->Send({{"cmd", "state"}})["state"];
    EXPECT_EQ(Lasting(loaded), Lasting(saved));
    EXPECT_EQ(loaded["Resources"]["Gem"], 7);
    EXPECT_EQ(loaded["Resources"]["Gold"]["Exponent"], 5);
}

TEST_F(CloudSaveTest, PrefsShowsTheStoreAndStateRefusesBeforeTheDocumentIsRead) {
    auto game = Launch();
    game->Send({{"cmd", "advance"}, {"seconds", 0.02}});  // the language is chosen and stored
    const Json early = game->Send({{"cmd", "state"}});
    EXPECT_EQ(early["ok"], false);
    EXPECT_EQ(early["error"], "state: the player's document has not been read yet");
    const Json prefs = Ok(*game, {{"cmd", "prefs"}});
    ASSERT_TRUE(prefs["prefs"].is_object());
    EXPECT_EQ(prefs["prefs"].value("Language", ""), "English");
}

}  // namespace
}  // namespace deepvein::e2e

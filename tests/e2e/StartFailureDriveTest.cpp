// The real game on its embedded backend, stopped at start by a ban: the driver still answers,
// `state` says why it has no document, and the popup's one way on quits the program.
#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

constexpr const char* kPopup = "PopupCanvas/PopupStartFailure/Window/";

class StartFailureDriveTest : public OnlineGameTest {
protected:
    StartFailureDriveTest() {
        ::setenv("DEEPVEIN_DEV_EMAIL", "stopped@example.com", 1);
        ::setenv("DEEPVEIN_DEV_PASSWORD", "stopped password 123", 1);
    }

    // Written to the embedded store while no game runs.
    int Ban(const std::string& uid) {
        DriverProcess admin(
            DEEPVEIN_SERVER_PROGRAM,
            {"--data-dir=" + (_directory / "data" / "embedded").string(), "admin", "ban", uid});
        return admin.Wait();
    }
};

TEST_F(StartFailureDriveTest, ABannedStartAnswersStateWithItsReasonAndQuitsFromThePopup) {
    std::string uid;
    {
        auto game = Launch();
        ASSERT_TRUE(WaitStarted(*game));
        uid = Ok(*game, {{"cmd", "state"}})["state"]["System"]["AuthUID"].get<std::string>();
        Quit(*game);
    }
    ASSERT_FALSE(uid.empty());
    ASSERT_EQ(Ban(uid), 0);

    auto game = Launch();
    ASSERT_TRUE(
        AdvanceUntil(*game, [&] { return Visible(*game, std::string(kPopup) + "QuitBtn"); }));
    EXPECT_EQ(Text(*game, std::string(kPopup) + "Description"), "This account has been blocked.");
    EXPECT_FALSE(Visible(*game, std::string(kPopup) + "ActionBtn"));
    const Json state = game->Send({{"cmd", "state"}});
    EXPECT_EQ(state["ok"], false);
    EXPECT_EQ(state["error"],
              "state: the start-up stopped before the game took the player's document");
    Click(*game, std::string(kPopup) + "QuitBtn");
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
}  // namespace deepvein::e2e

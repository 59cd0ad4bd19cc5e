// The real game on its embedded backend, signed in the way a player does it: typing an e-mail and
// a password into the account dialog. The next start signs in by itself and loads the same game.
#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

constexpr const char* kDialog = "PopupCanvas/AccountChooser";

class AccountSignInTest : public OnlineGameTest {
protected:
    AccountSignInTest() {
        // Without the developer account the start-up asks the player.
        ::unsetenv("DEEPVEIN_DEV_EMAIL");
        ::unsetenv("DEEPVEIN_DEV_PASSWORD");
    }
    // Notes whether the account dialog ever opened on the way.
    bool WaitStarted(DriverProcess& game, bool* dialogSeen = nullptr) {
        return OnlineGameTest::WaitStarted(game, [&] {
            if (dialogSeen != nullptr && game.Send({{"cmd", "node"}, {"path", kDialog}})["ok"]) {
                *dialogSeen = true;
            }
        });
    }
};

TEST_F(AccountSignInTest, TypedCredentialsSignInAndTheNextStartRemembersThem) {
    const std::string window = std::string(kDialog) + "/Window";
    Json saved;
    {
        auto game = Launch();
        ASSERT_TRUE(AdvanceUntil(*game, [&] {
            return game->Send({{"cmd", "node"}, {"path", window + "/Email"}})["ok"] == true;
        }));
        // Nothing to sign in with yet: the dialog stays.
        Click(*game, window + "/SignInBtn");
        Ok(*game, {{"cmd", "node"}, {"path", kDialog}});

        const Json email = Type(*game, window + "/Email", "miner@example.com");
        EXPECT_EQ(email["value"], "miner@example.com");
        Type(*game, window + "/Password", "deep vein 2024");
        // The password shows as one dot a character.
        std::string dots;
        for (int i = 0; i < 14; ++i) {
            dots += "\u2022";
        }
        EXPECT_EQ(
            game->Send({{"cmd", "node"}, {"path", window + "/Password/Text"}})["node"]["text"],
            dots);
        // A caption is no input field.
        EXPECT_EQ(
            game->Send({{"cmd", "type"}, {"path", window + "/EmailCaption"}, {"text", "x"}})["ok"],
            false);

        Click(*game, window + "/SignInBtn");
        ASSERT_TRUE(WaitStarted(*game));
        EXPECT_EQ(game->Send({{"cmd", "node"}, {"path", kDialog}})["ok"], false);

        Ok(*game, {{"cmd", "grant"}, {"gold", 4321}});
        ASSERT_EQ(game->Send({{"cmd", "pause"}})["paused"], true);
        ASSERT_TRUE(AdvanceUntil(*game, [&] {
            return game->Send({{"cmd", "state"}})["savesSettled"] == true;
        }));
        saved = game->Send({{"cmd", "state"}})["state"];
        game->Send({{"cmd", "quit"}});
        EXPECT_EQ(game->Wait(), 0);
    }

    auto game = Launch();
    bool dialogSeen = false;
    ASSERT_TRUE(WaitStarted(*game, &dialogSeen));
    EXPECT_FALSE(dialogSeen);
    const Json loaded = game->Send({{"cmd", "state"}})["state"];
    EXPECT_EQ(Lasting(loaded), Lasting(saved));
    EXPECT_EQ(loaded["Resources"]["Gold"]["Exponent"], 3);
}

}  // namespace
}  // namespace deepvein::e2e

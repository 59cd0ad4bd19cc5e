// The real game on its embedded backend, signed in the way a player does it: typing an e-mail and
// a password into the account dialog. The next start signs in by itself and loads the same game.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kDialog = "PopupCanvas/AccountChooser";

class AccountSignInTest : public ::testing::Test {
protected:
    AccountSignInTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "deepvein-e2e-signin-XXXXXX").string();
        directory_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
        ::setenv("DEEPVEIN_USER_DATA_DIR", (directory_ / "data").c_str(), 1);
        ::setenv("DEEPVEIN_CONFIG_DIR", (directory_ / "config").c_str(), 1);
        // Without the developer account the start-up asks the player.
        ::unsetenv("DEEPVEIN_DEV_EMAIL");
        ::unsetenv("DEEPVEIN_DEV_PASSWORD");
    }
    ~AccountSignInTest() override {
        ::unsetenv("DEEPVEIN_USER_DATA_DIR");
        ::unsetenv("DEEPVEIN_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    std::unique_ptr<DriverProcess> Launch() {
        return std::make_unique<DriverProcess>(DEEPVEIN_GAME_PROGRAM,
                                               std::vector<std::string>{"--headless", "--drive"});
    }
    // Runs frames, giving the network real time between them, until `done`.
    template <class F>
    bool AdvanceUntil(DriverProcess& game, F done, double maxRealSeconds = 30.0) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(maxRealSeconds * 1000));
        while (std::chrono::steady_clock::now() < deadline) {
            game.Send({{"cmd", "advance"}, {"seconds", 0.02}});
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Until "Application started", noting on the way whether the account dialog ever opened.
    bool WaitStarted(DriverProcess& game, bool* dialogSeen = nullptr) {
        return AdvanceUntil(game, [&] {
            if (dialogSeen != nullptr && game.Send({{"cmd", "node"}, {"path", kDialog}})["ok"]) {
                *dialogSeen = true;
            }
            const Json log = game.Send({{"cmd", "log"}});
            for (const auto& line : log["lines"]) {
                if (line == "[Info]: Application started") {
                    return true;
                }
            }
            return false;
        });
    }
    static Json Lasting(Json document) {
        document["System"].erase("LocalTime");
        document["System"].erase("LastGameTime");
        return document;
    }

    std::filesystem::path directory_;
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
        ASSERT_EQ(game->Send({{"cmd", "click"}, {"path", window + "/SignInBtn"}})["ok"], true);
        ASSERT_EQ(game->Send({{"cmd", "node"}, {"path", kDialog}})["ok"], true);

        const Json email = game->Send(
            {{"cmd", "type"}, {"path", window + "/Email"}, {"text", "miner@example.com"}});
        ASSERT_EQ(email["ok"], true) << email;
        EXPECT_EQ(email["value"], "miner@example.com");
        ASSERT_EQ(game->Send({{"cmd", "type"},
                              {"path", window + "/Password"},
                              {"text", "deep vein 2024"}})["ok"],
                  true);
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

        ASSERT_EQ(game->Send({{"cmd", "click"}, {"path", window + "/SignInBtn"}})["ok"], true);
        ASSERT_TRUE(WaitStarted(*game));
        EXPECT_EQ(game->Send({{"cmd", "node"}, {"path", kDialog}})["ok"], false);

        ASSERT_EQ(game->Send({{"cmd", "grant"}, {"gold", 4321}})["ok"], true);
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

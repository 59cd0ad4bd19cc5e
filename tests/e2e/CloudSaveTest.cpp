// The real game on its embedded backend: what a save writes is what the next start loads, even
// when the program is killed right after the backend answered.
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

// The game's data (embedded backend, remembered sign-in, preferences) in a directory of its
// own, signed in through the developer account so no dialog waits for typing.
class CloudSaveTest : public ::testing::Test {
protected:
    CloudSaveTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "deepvein-e2e-XXXXXX").string();
        directory_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
        ::setenv("XDG_DATA_HOME", (directory_ / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (directory_ / "config").c_str(), 1);
        ::setenv("DEEPVEIN_DEV_EMAIL", "e2e@example.com", 1);
        ::setenv("DEEPVEIN_DEV_PASSWORD", "e2e password 123", 1);
    }
    ~CloudSaveTest() override {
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
    bool WaitStarted(DriverProcess& game) {
        return AdvanceUntil(game, [&] {
            const Json log = game.Send({{"cmd", "log"}});
            for (const auto& line : log["lines"]) {
                if (line == "[Info]: Application started") {
                    return true;
                }
            }
            return false;
        });
    }
    // The document without what changes by itself between two starts: the clock and the time
    // it was built.
    static Json Lasting(Json document) {
        document["System"].erase("LocalTime");
        document["System"].erase("LastGameTime");
        return document;
    }

    std::filesystem::path directory_;
};

TEST_F(CloudSaveTest, KilledRightAfterThePauseSaveWasAnsweredTheNextStartLoadsThatDocument) {
    Json saved;
    {
        auto game = Launch();
        ASSERT_TRUE(WaitStarted(*game));
        ASSERT_EQ(game->Send({{"cmd", "grant"}, {"gold", 123456}, {"gems", 7}})["ok"], true);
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
    const Json prefs = game->Send({{"cmd", "prefs"}});
    ASSERT_EQ(prefs["ok"], true);
    ASSERT_TRUE(prefs["prefs"].is_object());
    EXPECT_EQ(prefs["prefs"].value("Language", ""), "English");
}

}  // namespace
}  // namespace deepvein::e2e

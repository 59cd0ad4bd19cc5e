#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {

// The real game headless on its embedded backend, its data (backend, remembered sign-in,
// preferences) in a directory of its own that goes with the test.
class OnlineGameTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    OnlineGameTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "deepvein-e2e-XXXXXX").string();
        _directory = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
        ::setenv("DEEPVEIN_USER_DATA_DIR", (_directory / "data").c_str(), 1);
        ::setenv("DEEPVEIN_CONFIG_DIR", (_directory / "config").c_str(), 1);
    }
    ~OnlineGameTest() override {
        ::unsetenv("DEEPVEIN_USER_DATA_DIR");
        ::unsetenv("DEEPVEIN_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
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

    // Until the node at `path` is on screen.
    bool WaitVisible(DriverProcess& game, const std::string& path) {
        return AdvanceUntil(game, [&] { return Visible(game, path); });
    }

    // Until the log says "Application started"; `eachStep` looks around between frames.
    bool WaitStarted(DriverProcess& game, const std::function<void()>& eachStep = {}) {
        return AdvanceUntil(game, [&] {
            if (eachStep) {
                eachStep();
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

    // The document without what changes by itself between two starts: the clock and the time
    // it was built.
    static Json Lasting(Json document) {
        document["System"].erase("LocalTime");
        document["System"].erase("LastGameTime");
        return document;
    }

    std::filesystem::path _directory;
};

}  // namespace deepvein::e2e

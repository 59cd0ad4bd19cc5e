// Drives the real `deepvein --drive --demo` in a window on a virtual X display, and looks at the
// pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/PngImage.h"
#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using engine::PngImage;
using engine::Rect;
using Json = nlohmann::json;

// A display of its own per run; -a moves on from this number when it is taken. The X
// authority file lives in the test's folder, so xvfb-run leaves no folder of its own behind.
std::vector<std::string> WindowArguments(const std::filesystem::path& folder) {
    return {"-a", "-n", std::to_string(100 + getpid() % 800), "-f",
            (folder / "Xauthority").string(), "-s", "-screen 0 1024x1024x24", "/usr/bin/env",
            // Machines without a sound card are fine either way; this keeps CI quiet.
            "SDL_AUDIODRIVER=dummy",
            // Xvfb's OpenGL (Mesa) keeps allocations past exit; SDL's own drawing does not.
            "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
            "LSAN_OPTIONS=suppressions=" DEEPVEIN_SDL_LSAN_SUPPRESSIONS, DEEPVEIN_GAME_PROGRAM,
            "--drive", "--demo", "--seed", "1"};
}

Rect RectOf(const Json& node) {
    const Json& r = node["node"]["rect"];
    return {r["x"].get<float>(), r["y"].get<float>(), r["width"].get<float>(),
            r["height"].get<float>()};
}

// Pixels of the counter's "1", drawn in its gold colour tag.
int GoldPixels(const std::vector<std::uint8_t>& rgba) {
    int gold = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        gold += rgba[i] > 200 && rgba[i + 1] > 160 && rgba[i + 2] < 90 ? 1 : 0;
    }
    return gold;
}

bool AllBlack(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i] > 16 || rgba[i + 1] > 16 || rgba[i + 2] > 16) {
            return false;
        }
    }
    return true;
}

class WindowDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(DEEPVEIN_XVFB_RUN).empty()) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
        }
        std::filesystem::create_directories(_shots);
        _game = std::make_unique<DriverProcess>(DEEPVEIN_XVFB_RUN, WindowArguments(_shots));
    }
    void TearDown() override { std::filesystem::remove_all(_shots); }

    std::string Shot(const char* name) {
        const std::string path = (_shots / name).string();
        Ok(*_game, {{"cmd", "screenshot"}, {"path", path}});
        return path;
    }

    std::filesystem::path _shots =
        std::filesystem::temp_directory_path() / ("deepvein-window-" + std::to_string(getpid()));
    std::unique_ptr<DriverProcess> _game;
};

TEST_F(WindowDriveTest, ClickingTheButtonRedrawsTheCounter) {
    // The display and the window take a moment to come up.
    const Json first = _game->Send({{"cmd", "advance"}, {"seconds", 0.2}}, 60.0);
    ASSERT_EQ(first["ok"], true) << first;
    const Rect counter = RectOf(_game->Send({{"cmd", "node"}, {"path", "GameCanvas/Counter"}}));
    const Rect title = RectOf(_game->Send({{"cmd", "node"}, {"path", "GameCanvas/Title"}}));
    const PngImage before = PngImage::Read(Shot("before.png"));

    const Json click = _game->Send({{"cmd", "click"}, {"path", "GameCanvas/TapButton"}});
    ASSERT_EQ(click["outcome"], "clicked") << click;
    _game->Send({{"cmd", "advance"}, {"seconds", 0.5}});
    const PngImage after = PngImage::Read(Shot("after.png"));

    // The window opens at the canvas size, so canvas and picture pixels agree.
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(before.height, 960);
    EXPECT_FALSE(AllBlack(before.Region(counter))) << "the counter text was not drawn";
    EXPECT_NE(before.Region(counter), after.Region(counter));
    EXPECT_EQ(GoldPixels(before.Region(counter)), 0);
    EXPECT_GT(GoldPixels(after.Region(counter)), 20) << "the colour tag was not drawn";
    // The title's left half: the falling bonus passes its right end.
    const Rect titleLeft{title.x, title.y, title.width / 2, title.height};
    EXPECT_FALSE(AllBlack(before.Region(titleLeft)));
    EXPECT_EQ(before.Region(titleLeft), after.Region(titleLeft));

    EXPECT_EQ(_game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(_game->Wait(30.0), 0);
}

TEST_F(WindowDriveTest, TheHeadlessGameDrawsWhatTheWindowDraws) {
    ASSERT_EQ(_game->Send({{"cmd", "advance"}, {"seconds", 0.5}}, 60.0)["ok"], true);
    const Json window = _game->Send({{"cmd", "drawlist"}});
    DriverProcess headless(DEEPVEIN_GAME_PROGRAM,
                           {"--headless", "--drive", "--demo", "--seed", "1"});
    ASSERT_EQ(headless.Send({{"cmd", "advance"}, {"seconds", 0.5}})["ok"], true);
    const Json alone = headless.Send({{"cmd", "drawlist"}});

    // The window opens at the canvas size, as the headless run lays its texts out.
    ASSERT_EQ(window["scale"], 1.0) << window;
    int texts = 0;
    for (const Json& command : window["commands"]) {
        texts += command["kind"] == "text" ? 1 : 0;
    }
    EXPECT_GE(texts, 2);
    // Every command alike, texts with the sizes measured in the window's own font.
    EXPECT_EQ(alone["commands"], window["commands"]);
    EXPECT_EQ(headless.Wait(), 0);
}

TEST_F(WindowDriveTest, AScreenshotThatCannotBeWrittenIsAnsweredAndTheGameGoesOn) {
    const Json answer =
        _game->Send({{"cmd", "screenshot"}, {"path", "/nonexistent/dir/shot.png"}}, 60.0);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("could not be written"), std::string::npos)
        << answer;
    EXPECT_EQ(_game->Send({{"cmd", "node"}, {"path", "GameCanvas/Counter"}})["ok"], true);
    EXPECT_EQ(_game->Wait(30.0), 0);  // the end of the input quits
}

}  // namespace
}  // namespace deepvein::e2e

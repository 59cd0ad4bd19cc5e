// The game's window on a 1366x768 virtual display: it opens inside the screen, keeps the canvas
// letterboxed, and honours the size the player gave it last time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sdl/PngImage.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using engine::PngImage;
using Json = nlohmann::json;

class WindowSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(DEEPVEIN_XVFB_RUN).empty()) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
        }
        std::filesystem::create_directories(_config);
    }
    void TearDown() override { std::filesystem::remove_all(_config); }

    // The game's window on its own 1366x768 display, its preferences in a folder of the test's.
    void Start() {
        _game = std::make_unique<DriverProcess>(
            DEEPVEIN_XVFB_RUN,
            std::vector<std::string>{
                "-a", "-n", std::to_string(100 + getpid() % 800), "-f",
                (_config / "Xauthority").string(), "-s", "-screen 0 1366x768x24", "/usr/bin/env",
                "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                "SDL_FRAMEBUFFER_ACCELERATION=0", "DEEPVEIN_CONFIG_DIR=" + _config.string(),
                "LSAN_OPTIONS=suppressions=" DEEPVEIN_SDL_LSAN_SUPPRESSIONS, DEEPVEIN_GAME_PROGRAM,
                "--drive", "--offline"});
        const Json first = _game->Send({{"cmd", "advance"}, {"seconds", 0.2}}, 60.0);
        ASSERT_EQ(first["ok"], true) << first;
    }
    PngImage Shot() {
        const std::string path = (_config / "shot.png").string();
        const Json answer = _game->Send({{"cmd", "screenshot"}, {"path", path}}, 30.0);
        EXPECT_EQ(answer["ok"], true) << answer;
        return PngImage::Read(path);
    }
    // Whether the window's row `y` is the black bar around the canvas.
    static bool Bar(const PngImage& image, int x, int y) {
        const std::uint8_t* pixel =
            &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8;
    }

    std::filesystem::path _config = std::filesystem::temp_directory_path() /
                                    ("deepvein-window-size-" + std::to_string(getpid()));
    std::unique_ptr<DriverProcess> _game;
};

TEST_F(WindowSizeTest, TheWindowFitsASmallScreenKeepingTheCanvasShape) {
    Start();
    const PngImage shot = Shot();
    EXPECT_EQ(shot.height, 768);
    EXPECT_EQ(shot.width, 432);  // 9:16
    EXPECT_EQ(_game->Wait(30.0), 0);
}

TEST_F(WindowSizeTest, TheSizeThePlayerChoseComesBackLetterboxed) {
    std::ofstream(_config / "preferences.json") << R"({"WindowWidth": 600, "WindowHeight": 500})";
    Start();
    const PngImage shot = Shot();
    ASSERT_EQ(shot.width, 600);
    ASSERT_EQ(shot.height, 500);
    // The canvas, 281 pixels wide at this height, in the middle; bars at the sides.
    EXPECT_TRUE(Bar(shot, 10, 250));
    EXPECT_TRUE(Bar(shot, 590, 250));
    EXPECT_FALSE(Bar(shot, 300, 480));
    EXPECT_EQ(_game->Wait(30.0), 0);
}

TEST_F(WindowSizeTest, AChosenSizeTooLargeForTheScreenIsShrunkToIt) {
    std::ofstream(_config / "preferences.json") << R"({"WindowWidth": 900, "WindowHeight": 1600})";
    Start();
    const PngImage shot = Shot();
    EXPECT_EQ(shot.height, 768);
    EXPECT_EQ(shot.width, 432);
    EXPECT_EQ(_game->Wait(30.0), 0);
}

}  // namespace
}  // namespace deepvein::e2e

#pragma once

#include <filesystem>

namespace deepvein::engine {

// How the window backend opens its window and sound.
struct SdlSettings {
    int windowWidth = 540;
    int windowHeight = 960;
    bool vsync = true;
    // Off for benchmarks and headless servers: no sound device is opened.
    bool audio = true;
    // Sprites are named by their path under this root.
    std::filesystem::path assetsRoot;
    const char* title = "Deepvein";
};

}  // namespace deepvein::engine

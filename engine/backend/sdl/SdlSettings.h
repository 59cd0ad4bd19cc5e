#pragma once

#include <filesystem>

namespace deepvein::engine {

class Preferences;

// How the window backend opens its window and sound.
struct SdlSettings {
    // The size asked for, shrunk to the display's usable area; the one the player last gave the
    // window comes first when `preferences` holds it.
    int windowWidth = 540;
    int windowHeight = 960;
    // Where the window keeps the size the player chose (none: it is not kept).
    Preferences* preferences = nullptr;
    bool vsync = true;
    // Off for benchmarks and headless servers: no sound device is opened.
    bool audio = true;
    // Sprites are named by their path under this root.
    std::filesystem::path assetsRoot;
    const char* title = "Deepvein";
};

}  // namespace deepvein::engine

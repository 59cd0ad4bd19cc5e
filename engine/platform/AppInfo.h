#pragma once

#include <string>

namespace deepvein::engine {

// What the game knows about its own build: the version it reports to the server, the identifier
// its installs are recorded under, and where it was installed from.
struct AppInfo {
    std::string version;
    std::string identifier;
    std::string installer;

    // Fixed when the game is built (the project version, "com.deepvein.game", the installer
    // named at configure time, "Development" by default).
    static AppInfo Current();
};

}  // namespace deepvein::engine

#pragma once

#include <filesystem>

#include "engine/io/XdgDirectory.h"

namespace deepvein::engine {

// Where the game keeps its per-user settings: DEEPVEIN_CONFIG_DIR when set (tests, portable
// installs), else $XDG_CONFIG_HOME/deepvein, else ~/.config/deepvein. Empty when no home is known.
class ConfigDirectory {
public:
    using Environment = XdgDirectory::Environment;

    static std::filesystem::path Resolve();
    static std::filesystem::path Resolve(const Environment& environment);
};

}  // namespace deepvein::engine

#pragma once

#include <filesystem>

#include "engine/io/XdgDirectory.h"

namespace deepvein {

// Where the game keeps the user's own data (the remembered sign-in): DEEPVEIN_USER_DATA_DIR when
// set, else $XDG_DATA_HOME/deepvein, else ~/.local/share/deepvein. Empty when no home is known.
class UserDataDirectory {
public:
    using Environment = engine::XdgDirectory::Environment;

    static std::filesystem::path Resolve();
    static std::filesystem::path Resolve(const Environment& environment);
};

}  // namespace deepvein

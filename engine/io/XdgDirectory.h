#pragma once

#include <filesystem>
#include <functional>

namespace deepvein::engine {

// The game's folder in one of the user's base directories, found by the XDG rules, so settings
// and data are looked up alike.
class XdgDirectory {
public:
    using Environment = std::function<const char*(const char* name)>;

    struct Kind {
        const char* overrideVariable;  // the game's own, taken as it is (tests, portable installs)
        const char* baseVariable;      // XDG_CONFIG_HOME, XDG_DATA_HOME
        const char* homeFallback;      // under $HOME when the base is not set: ".config"
    };

    // The override when set, else $base/deepvein, else ~/fallback/deepvein; empty when no home is
    // known. Relative base and home values are ignored, as the rules say.
    static std::filesystem::path Resolve(const Kind& kind);
    static std::filesystem::path Resolve(const Kind& kind, const Environment& environment);
};

}  // namespace deepvein::engine

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace deepvein::engine {

// Text files shipped with the game (language tables, catalogue data), named by their path under
// one assets root such as "lang/German.json". Names cannot reach outside the root.
class TextAssets {
public:
    // DEEPVEIN_ASSETS_DIR when set, else the installed assets relative to the running program,
    // else (a program run from its build tree) the source tree's assets/ known at build time.
    static std::filesystem::path DefaultRoot();

    explicit TextAssets(std::filesystem::path root);

    // The whole file. Throws AssetError for a refused name, a missing or unreadable file.
    std::string Load(std::string_view name) const;
    bool Exists(std::string_view name) const;

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path Resolve(std::string_view name) const;

    std::filesystem::path _root;
};

}  // namespace deepvein::engine

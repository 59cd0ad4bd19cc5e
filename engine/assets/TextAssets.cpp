/*
 * Turns asset names into paths under one root directory and reads those files whole. Load and
 * Exists both pass the name through Resolve, which throws AssetError for a name that leads outside
 * the root, so a file is opened only once its real location is known. DefaultRoot does not check
 * its last fallback; a missing root surfaces as an AssetError in Resolve, which Exists turns into
 * false.
 */
#include "engine/assets/TextAssets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetError.h"

#ifndef DEEPVEIN_SOURCE_ASSETS_DIR
#define DEEPVEIN_SOURCE_ASSETS_DIR "assets"
#endif
#ifndef DEEPVEIN_INSTALLED_ASSETS_DIR
#define DEEPVEIN_INSTALLED_ASSETS_DIR "../share/deepvein/assets"
#endif

namespace deepvein::engine {
namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// True when `path` is `root` or lies below it; both already canonical.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path components, so with root /a/b the path /a/b/c matches and /a/bc does
    // not.
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

std::filesystem::path TextAssets::DefaultRoot() {
    if (const char* overridden = std::getenv("DEEPVEIN_ASSETS_DIR");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    // An installed program finds its assets beside it, relative to its own location, so a copy
    // installed under any prefix (or unpacked from a package into a staging folder) works.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // The parent path drops the program's file name: /opt/game/bin/app with the default
        // directory gives /opt/game/share/deepvein/assets.
        const std::filesystem::path installed =
            (program.parent_path() / DEEPVEIN_INSTALLED_ASSETS_DIR).lexically_normal();
        if (std::filesystem::is_directory(installed, error)) {
            return installed;
        }
    }
    return DEEPVEIN_SOURCE_ASSETS_DIR;
}

TextAssets::TextAssets(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path TextAssets::Resolve(std::string_view name) const {
    std::filesystem::path relative(name);
    // An absolute name would replace the root when joined to it below, so it is refused first.
    bool refused =
        name.empty() || name.find('\0') != std::string_view::npos || relative.has_root_path();
    for (const auto& part : relative) {
        refused = refused || part == "..";
    }
    if (refused) {
        throw AssetError("Asset name " + Quoted(name) + " is not a path inside the assets");
    }
    // Symbolic links are followed, so check where the name really ends up.
    std::error_code error;
    std::filesystem::path root = std::filesystem::canonical(_root, error);
    if (error) {
        throw AssetError("Assets directory \"" + _root.string() +
                         "\" is missing: " + error.message());
    }
    // The weak form accepts a path whose tail does not exist, so a missing file passes here and
    // Load reports it as not found.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(root / relative, error);
    if (error || !IsWithin(resolved, root)) {
        throw AssetError("Asset name " + Quoted(name) + " is not a path inside the assets");
    }
    return resolved;
}

bool TextAssets::Exists(std::string_view name) const {
    try {
        return std::filesystem::is_regular_file(Resolve(name));
    } catch (const AssetError&) {
        return false;
    }
}

std::string TextAssets::Load(std::string_view name) const {
    std::filesystem::path path = Resolve(name);
    if (!std::filesystem::is_regular_file(path)) {
        throw AssetError("Asset " + Quoted(name) + " not found");
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it loads as an empty string.
    if (!in || in.bad()) {
        throw AssetError("Asset " + Quoted(name) + " could not be read");
    }
    return text.str();
}

}  // namespace deepvein::engine

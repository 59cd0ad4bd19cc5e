/*
 * Picks the game's folder from environment variables, trying the override, the base directory and
 * the home directory in that order. The lookup is passed in as a function, with getenv as the
 * default.
 */
#include "engine/io/XdgDirectory.h"

#include <cstdlib>
#include <string_view>

namespace deepvein::engine {
namespace {

std::string_view Lookup(const XdgDirectory::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::filesystem::path XdgDirectory::Resolve(const Kind& kind) {
    return Resolve(kind, [](const char* name) { return std::getenv(name); });
}

std::filesystem::path XdgDirectory::Resolve(const Kind& kind, const Environment& environment) {
    if (auto overridden = Lookup(environment, kind.overrideVariable); !overridden.empty()) {
        return std::filesystem::path(overridden);
    }
    // An unset variable becomes an empty path, which is not absolute, so this one test covers both
    // unset and relative values.
    if (std::filesystem::path base(Lookup(environment, kind.baseVariable)); base.is_absolute()) {
        return base / "deepvein";
    }
    if (std::filesystem::path home(Lookup(environment, "HOME")); home.is_absolute()) {
        return home / kind.homeFallback / "deepvein";
    }
    return {};
}

}  // namespace deepvein::engine

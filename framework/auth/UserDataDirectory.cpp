#include "framework/auth/UserDataDirectory.h"

#include <cstdlib>
#include <string_view>

namespace deepvein {
namespace {

std::string_view Lookup(const UserDataDirectory::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::filesystem::path UserDataDirectory::Resolve() {
    return Resolve([](const char* name) { return std::getenv(name); });
}

std::filesystem::path UserDataDirectory::Resolve(const Environment& environment) {
    if (auto overridden = Lookup(environment, "DEEPVEIN_USER_DATA_DIR"); !overridden.empty()) {
        return std::filesystem::path(overridden);
    }
    // The base directory rules ignore relative values.
    if (std::filesystem::path xdg(Lookup(environment, "XDG_DATA_HOME")); xdg.is_absolute()) {
        return xdg / "deepvein";
    }
    if (std::filesystem::path home(Lookup(environment, "HOME")); home.is_absolute()) {
        return home / ".local" / "share" / "deepvein";
    }
    return {};
}

}  // namespace deepvein

/*
 * Resolves the user data folder by handing one fixed set of variable names and a fallback path to
 * the engine's lookup, with or without a supplied environment.
 */
#include "framework/auth/UserDataDirectory.h"

namespace deepvein {
namespace {

constexpr engine::XdgDirectory::Kind kUserData{"DEEPVEIN_USER_DATA_DIR", "XDG_DATA_HOME",
                                               ".local/share"};

}  // namespace

std::filesystem::path UserDataDirectory::Resolve() {
    return engine::XdgDirectory::Resolve(kUserData);
}

std::filesystem::path UserDataDirectory::Resolve(const Environment& environment) {
    return engine::XdgDirectory::Resolve(kUserData, environment);
}

}  // namespace deepvein

/*
 * Both overloads run the shared XDG lookup with the same kConfig; the second passes on the
 * caller's environment.
 */
#include "engine/prefs/ConfigDirectory.h"

namespace deepvein::engine {
namespace {

constexpr XdgDirectory::Kind kConfig{"DEEPVEIN_CONFIG_DIR", "XDG_CONFIG_HOME", ".config"};

}  // namespace

std::filesystem::path ConfigDirectory::Resolve() {
    return XdgDirectory::Resolve(kConfig);
}

std::filesystem::path ConfigDirectory::Resolve(const Environment& environment) {
    return XdgDirectory::Resolve(kConfig, environment);
}

}  // namespace deepvein::engine

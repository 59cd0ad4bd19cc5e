#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace deepvein::engine {

// Replaces a file so that a crash or a full disk leaves either the old or the new contents, never
// a mix: a temporary file in the same directory is written and synced, renamed over the target,
// and the directory is synced so the rename itself survives a power loss.
class AtomicFile {
public:
    struct Result {
        bool ok = false;
        std::string error;  // what failed, with the system's reason; empty on success
    };

    // Creates missing parent directories (mode 0700: the settings are the user's own).
    static Result Write(const std::filesystem::path& path, std::string_view contents);
};

}  // namespace deepvein::engine

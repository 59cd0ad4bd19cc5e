#pragma once

// Where the token key comes from: a setting (URL-safe base64 of 32 bytes), or a file in the
// data directory created on first start with mode 0600. There is no built-in key.

#include <optional>
#include <string>

namespace deepvein::backend {

// The key given in `setting`, or read from `path` (created when absent). Throws with a clear
// message when the setting is malformed or the file is readable by others or has the wrong size.
std::string LoadTokenKey(const std::optional<std::string>& setting, const std::string& path);

}  // namespace deepvein::backend

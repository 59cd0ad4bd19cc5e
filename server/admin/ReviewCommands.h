#pragma once

// The operator's view of what saves left for review: players flagged for implausible progress
// (listed and cleared; a ban is `admin ban`), and stored documents that a save replaced although
// they failed the check (listed and read back whole).

#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

// `admin review` and `admin review clear <uid>`; `admin kept` and `admin kept <uid> <sequence>`.
// `args` starts with "admin"; false when it is neither command, else `status` is the exit status.
bool RunReviewCommand(Storage& storage, const std::vector<std::string>& args, std::string& output,
                      int& status);

}  // namespace deepvein::backend

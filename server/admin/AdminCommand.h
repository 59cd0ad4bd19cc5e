#pragma once

// The operator's commands: bans, maintenance, accepted versions and forced update, written to
// the store; a running server picks them up (bans within seconds, the rest on the next request).

#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

// `args` starts with "admin". Returns the exit status; `output` gets what to print.
int RunAdminCommand(Storage& storage, const std::vector<std::string>& args, std::string& output);

}  // namespace deepvein::backend

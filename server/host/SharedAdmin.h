#pragma once

// The admin commands with the shared boards in mind: "admin reindex" rebuilds the Redis
// leaderboards from the store while servers keep answering, and a ban or unban given with
// --leaderboard reaches the Redis boards at once instead of at the servers' next ban poll.
// Everything else is RunAdminCommand's.

#include <string>
#include <vector>

#include "server/host/ServerConfig.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

// `args` starts with "admin". Returns the exit status; `output` gets what to print.
int RunSharedAdmin(const ServerConfig& config, Storage& storage,
                   const std::vector<std::string>& args, std::string& output);

}  // namespace deepvein::backend

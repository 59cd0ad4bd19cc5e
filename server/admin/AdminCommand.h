#pragma once

// The operator's commands: bans, maintenance, accepted versions and forced update, written to
// the store; a running server picks them up (bans within seconds, the rest on the next request).
// And the store's bulk work: import of player documents, backup and restore.

#include <functional>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

// Told when a command changed stored documents behind every leaderboard's back (an import, a
// restore), with the output so far. Boards derived from the store and kept elsewhere must be
// rebuilt then; the default adds the line "boards need reindex" to the output.
using DocumentsReplaced = std::function<void(std::string& output)>;

// `args` starts with "admin". Returns the exit status; `output` gets what to print.
int RunAdminCommand(Storage& storage, const std::vector<std::string>& args, std::string& output,
                    const DocumentsReplaced& documentsReplaced = {});

}  // namespace deepvein::backend

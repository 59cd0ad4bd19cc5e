#pragma once

// Reading the leaderboard entries of a store in parts side by side: a million players take a
// fraction of the time one reader needs, while the caller still sees one entry at a time.

#include <cstddef>
#include <functional>
#include <vector>

#include "server/leaderboard/LeaderboardEntry.h"

namespace deepvein::backend {

// Hands a batch of read entries over to the caller's visitor.
using EmitEntries = std::function<void(std::vector<LeaderboardEntry>& batch)>;

// Runs `scan(part, emit)` for each part on a thread of its own. `visit` sees every entry
// emitted, one at a time, never two at once. The first failure, of a scan or of `visit`, stops
// the other scans at their next emit and is rethrown here once all have ended.
void ScanInParallel(std::size_t parts,
                    const std::function<void(std::size_t, const EmitEntries&)>& scan,
                    const std::function<void(LeaderboardEntry&&)>& visit);

}  // namespace deepvein::backend

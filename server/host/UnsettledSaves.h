#pragma once

// The players whose last save failed with its outcome unknown: the database went away while
// committing it, so it may be stored although nobody was told, and the boards (updated only
// after a save is acknowledged) would miss it until the player saved again. Each is read back
// from the store once it answers and its stored entry put on the boards.

#include <mutex>
#include <string>
#include <unordered_set>

#include "server/leaderboard/Leaderboards.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class UnsettledSaves {
public:
    void Note(const std::string& uid);
    // Puts every noted player's stored entry on `boards` (a later save there wins, as always);
    // a player whose entry the store cannot read at this call stays noted for the next one.
    void Settle(Storage& storage, Leaderboards& boards);

private:
    std::mutex _mutex;
    std::unordered_set<std::string> _uids;
};

}  // namespace deepvein::backend

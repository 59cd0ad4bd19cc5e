#pragma once

// The progress an earlier edition of the game kept in the preferences store: found for a player
// without a cloud document and moved into a fresh document. Its keys stay until the cloud has
// acknowledged a save of that document, so a game that dies before then migrates them again.

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/PlayerDocument.h"

namespace deepvein::engine {
class Preferences;
}

namespace deepvein {

class LoadOldSave {
public:
    // The older edition kept this many miner levels.
    static constexpr int kOldMinerCount = 30;

    // The migrated document when an old save is there, else nothing. The store is left alone.
    static std::optional<protocol::PlayerDocument> Migrate(const engine::Preferences& prefs);
    // Deletes the old save's keys and saves the store: once the cloud holds the migrated game.
    static void DeleteKeys(engine::Preferences& prefs);

    // The readers.
    static std::vector<protocol::MinerSync> GetMiners(const engine::Preferences& prefs);
    // The gold text goes into the older Game section; a text that is not a number is logged and
    // migrates as 0, so the rest of the save still comes over.
    static protocol::GameSync GetGold(const engine::Preferences& prefs);
    static std::int32_t GetPickaxe(const engine::Preferences& prefs);
};

}  // namespace deepvein

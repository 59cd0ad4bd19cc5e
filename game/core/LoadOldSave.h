#pragma once

// The progress an earlier edition of the game kept in the preferences store: found once, for a
// player without a cloud document, moved into a fresh document and deleted from the store.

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

    // The migrated document when an old save is there (its keys are then deleted), else nothing
    // and the store is left alone.
    static std::optional<protocol::PlayerDocument> Migrate(engine::Preferences& prefs);

    // The readers, each deleting what it read.
    static std::vector<protocol::MinerSync> GetMiners(engine::Preferences& prefs);
    // The gold text goes into the older Game section; a text that is not a number is logged and
    // migrates as 0, so the rest of the save still comes over.
    static protocol::GameSync GetGold(engine::Preferences& prefs);
    static std::int32_t GetPickaxe(engine::Preferences& prefs);
    // The offline-earnings entry only marked an old save; it is dropped.
    static void GetProduction(engine::Preferences& prefs);
};

}  // namespace deepvein

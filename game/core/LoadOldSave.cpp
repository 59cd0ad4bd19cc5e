/*
 * Moves progress from old preference keys into a new player document and, in a separate call,
 * deletes those keys. Migrate only reads, so it can run again with the same result until
 * DeleteKeys has run.
 */
#include "game/core/LoadOldSave.h"

#include <string>

#include "engine/prefs/Preferences.h"
#include "framework/log/Log.h"
#include "framework/values/BigValue.h"
#include "game/core/DocumentHandover.h"

namespace deepvein {
namespace {

constexpr const char* kGoldKey = "GoldOre";
constexpr const char* kPickaxeKey = "Boost0";
// The offline-earnings entry only marks an old save; nothing is read from it.
constexpr const char* kOfflineKey = "OfflineMined";

std::string MinerKey(int index) {
    return "Miner" + std::to_string(index);
}

}  // namespace

std::optional<protocol::PlayerDocument> LoadOldSave::Migrate(const engine::Preferences& prefs) {
    // Any one of these keys is enough, and the missing ones take defaults: a store holding only
    // Boost0 = 3 gives 30 miners at level 0, gold "0" and pickaxe level 3. Of the miners only
    // Miner0 is checked.
    if (!prefs.HasKey(MinerKey(0)) && !prefs.HasKey(kGoldKey) && !prefs.HasKey(kPickaxeKey) &&
        !prefs.HasKey(kOfflineKey)) {
        return std::nullopt;
    }
    Log::Warning("Find old save");
    protocol::PlayerDocument document;
    document.Miners = GetMiners(prefs);
    document.Game = GetGold(prefs);
    document.Pickaxe.Level = GetPickaxe(prefs);
    return document;
}

void LoadOldSave::DeleteKeys(engine::Preferences& prefs) {
    for (int i = 0; i < kOldMinerCount; ++i) {
        prefs.DeleteKey(MinerKey(i));
    }
    prefs.DeleteKey(kGoldKey);
    prefs.DeleteKey(kPickaxeKey);
    prefs.DeleteKey(kOfflineKey);
    prefs.Save();
}

std::vector<protocol::MinerSync> LoadOldSave::GetMiners(const engine::Preferences& prefs) {
    std::vector<protocol::MinerSync> miners;
    miners.reserve(kOldMinerCount);
    // The position in the list is the miner's index, so a missing key adds a level 0 entry instead
    // of being skipped, which would shift the later miners.
    for (int i = 0; i < kOldMinerCount; ++i) {
        miners.push_back({prefs.GetInt(MinerKey(i), 0)});
    }
    return miners;
}

protocol::GameSync LoadOldSave::GetGold(const engine::Preferences& prefs) {
    protocol::GameSync game;
    std::string gold = prefs.GetString(kGoldKey, "0");
    // The parsed value is dropped; parsing only tests the text, which is then stored exactly as it
    // was read.
    try {
        (void)DocumentHandover::GetBigDouble(gold);
    } catch (const BigValueFormatError&) {
        Log::Warning("Old save gold \"" + gold + "\" is not a number, migrated as 0");
        gold = "0";
    }
    game.Gold = std::move(gold);
    return game;
}

std::int32_t LoadOldSave::GetPickaxe(const engine::Preferences& prefs) {
    return prefs.GetInt(kPickaxeKey, 0);
}

}  // namespace deepvein

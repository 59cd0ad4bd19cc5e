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
constexpr const char* kOfflineKey = "OfflineMined";

std::string MinerKey(int index) {
    return "Miner" + std::to_string(index);
}

}  // namespace

std::optional<protocol::PlayerDocument> LoadOldSave::Migrate(engine::Preferences& prefs) {
    if (!prefs.HasKey(MinerKey(0)) && !prefs.HasKey(kGoldKey) && !prefs.HasKey(kPickaxeKey) &&
        !prefs.HasKey(kOfflineKey)) {
        return std::nullopt;
    }
    Log::Warning("Find old save");
    protocol::PlayerDocument document;
    document.Miners = GetMiners(prefs);
    document.Game = GetGold(prefs);
    document.Pickaxe.Level = GetPickaxe(prefs);
    GetProduction(prefs);
    return document;
}

std::vector<protocol::MinerSync> LoadOldSave::GetMiners(engine::Preferences& prefs) {
    std::vector<protocol::MinerSync> miners;
    miners.reserve(kOldMinerCount);
    for (int i = 0; i < kOldMinerCount; ++i) {
        const std::string key = MinerKey(i);
        miners.push_back({prefs.GetInt(key, 0)});
        prefs.DeleteKey(key);
    }
    return miners;
}

protocol::GameSync LoadOldSave::GetGold(engine::Preferences& prefs) {
    protocol::GameSync game;
    std::string gold = prefs.GetString(kGoldKey, "0");
    try {
        (void)DocumentHandover::GetBigDouble(gold);
    } catch (const BigValueFormatError&) {
        Log::Warning("Old save gold \"" + gold + "\" is not a number, migrated as 0");
        gold = "0";
    }
    game.Gold = std::move(gold);
    prefs.DeleteKey(kGoldKey);
    return game;
}

std::int32_t LoadOldSave::GetPickaxe(engine::Preferences& prefs) {
    const std::int32_t level = prefs.GetInt(kPickaxeKey, 0);
    prefs.DeleteKey(kPickaxeKey);
    return level;
}

void LoadOldSave::GetProduction(engine::Preferences& prefs) {
    prefs.DeleteKey(kOfflineKey);
}

}  // namespace deepvein

/*
 * Follows an old save through whole starts of the game against a running backend. The old keys are
 * written before launch, start-up migrates them, and the keys may go only once the backend has
 * acknowledged a save of the migrated game. One test lets that save succeed; the other stops the
 * backend first, restarts the game and expects the same migration again. Both read the document
 * back from the backend's storage.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "protocol/PlayerDocumentJson.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

using testing::StartupRig;

// An old edition's save: miner 0 at level 2, miner 3 at 12, 2,500 gold, pickaxe level 6.
void WriteOldSave(engine::Preferences& prefs) {
    prefs.SetInt("Miner0", 2);
    prefs.SetInt("Miner3", 12);
    prefs.SetString("GoldOre", "2500");
    prefs.SetInt("Boost0", 6);
    prefs.SetFloat("OfflineMined", 3.0f);
}

// True only while all five keys of WriteOldSave are present, so losing a single one fails the
// checks that the save is kept.
bool HasOldKeys(engine::Preferences& prefs) {
    return prefs.HasKey("Miner0") && prefs.HasKey("Miner3") && prefs.HasKey("GoldOre") &&
           prefs.HasKey("Boost0") && prefs.HasKey("OfflineMined");
}

// Not the opposite of HasOldKeys: after a partial delete that one is false and this one true, so
// neither the kept nor the deleted check would pass.
bool HasAnyOldKey(engine::Preferences& prefs) {
    return prefs.HasKey("Miner0") || prefs.HasKey("Miner3") || prefs.HasKey("GoldOre") ||
           prefs.HasKey("Boost0") || prefs.HasKey("OfflineMined");
}

// Gives nullopt both when nothing is stored and when the stored JSON does not decode to a
// document. Text that is not JSON at all makes parse throw.
std::optional<protocol::PlayerDocument> StoredDocument(StartupRig& rig, const std::string& uid) {
    const auto stored = rig.Stored(uid);
    if (!stored) {
        return std::nullopt;
    }
    auto decoded = protocol::DecodePlayerDocument(nlohmann::json::parse(stored->Text));
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded).Value();
}

void ExpectMigratedValues(const protocol::PlayerDocument& document) {
    // Guards the indexing below. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    ASSERT_GT(document.Miners.size(), 3u);
    EXPECT_EQ(document.Miners[3].Level, 12);
    EXPECT_EQ(document.Miners[0].Level, 2);
    // Miner 1 had no key, so it must come out at level 0.
    EXPECT_EQ(document.Miners[1].Level, 0);
    EXPECT_EQ(document.Pickaxe.Level, 6);
}

class OldSaveMigrationTest : public ::testing::Test {
protected:
    // The keys have to be in place before Launch, since the migration is part of start-up. _uid is
    // set last and is valid only if every step before it passed.
    void StartMigrating() {
        WriteOldSave(_rig.Prefs());
        _rig.Launch();
        ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Started(); }));
        ASSERT_TRUE(_rig.Log().Contains("[Warning]: Find old save"));
        ASSERT_TRUE(_rig.Log().Contains("[Warning]: Load old save"));
        _uid = _rig.SignedInUid();
        ASSERT_FALSE(_uid.empty());
    }

    StartupRig _rig;
    std::string _uid;
};

TEST_F(OldSaveMigrationTest, TheKeysStayUntilTheFirstSaveIsAcknowledged) {
    StartMigrating();
    EXPECT_TRUE(HasOldKeys(_rig.Prefs()));

    _rig.GetEngine().Pause();
    ASSERT_TRUE(_rig.SettleSavesWhilePaused());
    const auto stored = StoredDocument(_rig, _uid);
    ASSERT_TRUE(stored.has_value());
    ExpectMigratedValues(*stored);
    EXPECT_FALSE(HasAnyOldKey(_rig.Prefs()));
    EXPECT_TRUE(_rig.Log().Contains("[Info]: Old save deleted"));
}

TEST_F(OldSaveMigrationTest, AFailedFirstSaveKeepsTheKeysAndTheNextStartMigratesThemAgain) {
    StartMigrating();
    // Stopped before the pause, so the save that the pause sends has nowhere to arrive.
    _rig.StopBackend();
    _rig.GetEngine().Pause();
    ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Log().Contains("Save failed"); }));
    EXPECT_TRUE(HasOldKeys(_rig.Prefs()));
    EXPECT_FALSE(_rig.Log().Contains("Old save deleted"));

    // The game dies with its save unsent; the backend comes back for the next start.
    _rig.StartBackend();
    // The backend restarts on the same data directory, so an absent document shows that the failed
    // save left nothing behind.
    EXPECT_FALSE(_rig.Stored(_uid).has_value());
    // The log runs on across the restart and already holds one "Application started", so the
    // search for the second begins after the first run's lines.
    const std::size_t firstRun = _rig.Log().Lines().size();
    _rig.Restart();
    ASSERT_TRUE(_rig.PumpUntil([&] {
        for (std::size_t i = firstRun; i < _rig.Log().Lines().size(); ++i) {
            if (_rig.Log().Lines()[i] == "[Info]: Application started") {
                return true;
            }
        }
        return false;
    }));
    std::size_t finds = 0;
    for (const std::string& line : _rig.Log().Lines()) {
        finds += line == "[Warning]: Find old save" ? 1 : 0;
    }
    // One find for each start: the second run met the same keys again.
    EXPECT_EQ(finds, 2u);
    EXPECT_EQ(_rig.SignedInUid(), _uid);
    EXPECT_TRUE(HasOldKeys(_rig.Prefs()));

    _rig.GetEngine().Pause();
    ASSERT_TRUE(_rig.SettleSavesWhilePaused());
    const auto stored = StoredDocument(_rig, _uid);
    ASSERT_TRUE(stored.has_value());
    ExpectMigratedValues(*stored);
    EXPECT_FALSE(HasAnyOldKey(_rig.Prefs()));
}

}  // namespace
}  // namespace deepvein

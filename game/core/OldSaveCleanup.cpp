/*
 * Waits for the first acknowledged save newer than the migration, then deletes the old keys.
 */
#include "game/core/OldSaveCleanup.h"

#include "engine/prefs/Preferences.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/log/Log.h"
#include "game/core/LoadOldSave.h"

namespace deepvein {

void OldSaveCleanup::Initialize(IDocumentStore& db, engine::Preferences& prefs) {
    _prefs = &prefs;
    _migratedAfter = db.SaveSequence();
    _acknowledged = db.SaveAcknowledgedEvent().Subscribe(
        [this](std::int64_t sequence) { OnSaveAcknowledged(sequence); });
}

void OldSaveCleanup::OnSaveAcknowledged(std::int64_t sequence) {
    // With _migratedAfter at 4, acknowledgements 3 and 4 are ignored and 5 deletes the keys.
    if (sequence <= _migratedAfter) {
        return;
    }
    // Unsubscribes first, so the deletion runs once.
    _acknowledged = {};
    LoadOldSave::DeleteKeys(*_prefs);
    Log::Info("Old save deleted: the cloud holds the migrated game");
}

}  // namespace deepvein

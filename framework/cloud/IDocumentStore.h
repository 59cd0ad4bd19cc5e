#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/EventView.h"
#include "engine/time/Routine.h"
#include "framework/cloud/FirestoreLoad.h"
#include "framework/cloud/SaveConflict.h"

namespace deepvein {

class IAuthificator;
class IFirestoreDB;
class ISync;

// Where the player's document lives, as the game sees it: read once at start-up, replaced whole
// on every save, and queried for the leaderboards. FirebaseFirestoreDB keeps it in the cloud;
// where the game runs without a backend, a store in memory stands in for it.
class IDocumentStore {
public:
    virtual ~IDocumentStore() = default;

    // Keeps the signed-in account as this store's player for good and starts reading its
    // document (LoadEvent). Every later save of this store goes to that player's document only.
    virtual void Initialize(IAuthificator& auth) = 0;
    // Raised once, when the read has finished (or failed).
    virtual engine::EventView<const FirestoreLoad&> LoadEvent() = 0;

    // Writes `syncData.GetSync()` as the player's document.
    virtual void SaveGameToFirestore(ISync& syncData) = 0;
    // Waits, at most until `deadline`, for the saves made so far to be answered; false when
    // some were not. For quitting only: it blocks.
    virtual bool FlushForQuit(std::chrono::steady_clock::time_point deadline) = 0;

    // Nothing of this player's is in flight or waiting to be sent that could be sent now.
    virtual bool IsSaveSettled() = 0;
    // Drops this player's saves not yet sent (signing out with the progress left unsaved).
    virtual void DiscardUnsaved() = 0;

    // The saves keep failing (refused, or the store out of reach); play goes on and the game
    // shows it. Raised when that changes.
    virtual bool IsSaveFailing() = 0;
    virtual engine::EventView<bool> SaveFailingEvent() = 0;

    // Raised with a save's sequence once the store has acknowledged it.
    virtual engine::EventView<std::int64_t> SaveAcknowledgedEvent() = 0;
    // The highest save sequence sent or reported so far.
    virtual std::int64_t SaveSequence() = 0;

    // Another device saved later than this one: the game asks the player which side to keep.
    virtual engine::EventView<const SaveConflict&> SaveConflictEvent() = 0;
    // This device's progress wins: the next save replaces the stored one.
    virtual void KeepThisDeviceProgress() = 0;
    // The stored progress wins: hands it back for the game to load; nothing when no conflict.
    virtual std::optional<protocol::PlayerDocument> TakeCloudProgress() = 0;

    // Routines for the caller to run on its own component: the players not banned, best first by
    // one or two descending fields, at most `limit`; the result goes to `iFirestoreDB`. A routine
    // ends without calling back when its runner is destroyed first; a failed query calls
    // QueryFailed.
    virtual engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                                       const std::string& orderByDescending,
                                                       int limit) = 0;
    virtual engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                                       const std::string& orderByDescending1,
                                                       const std::string& orderByDescending2,
                                                       int limit) = 0;
};

}  // namespace deepvein

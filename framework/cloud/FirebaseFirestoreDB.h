#pragma once

// The player's document in the cloud store: read once at start-up (LoadEvent), replaced whole on
// every save through the player's save queue, and the leaderboard queries over all players.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/cloud/FirestoreLoad.h"
#include "framework/cloud/SaveConflict.h"
#include "framework/server/BackendAddress.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class CloudSaves;
class FirebaseAuthificator;
class IFirestoreDB;
class ISync;
class SaveQueue;

class FirebaseFirestoreDB : public engine::Component {
public:
    // `web` and `saves` live for the whole process.
    FirebaseFirestoreDB(engine::WebClient& web, BackendAddress address, CloudSaves& saves);

    // Keeps the signed-in account and starts reading its document.
    void Initialize(FirebaseAuthificator& auth);

    // Raised once, when the read has finished (or failed).
    engine::EventView<const FirestoreLoad&> LoadEvent() { return engine::EventView(_loadEvent); }

    const std::string& PlayersDB() const { return _playersDB; }
    FirebaseAuthificator* Auth() const { return _auth; }
    CloudSaves& Saves() const { return _saves; }

    // Writes `syncData.GetSync()` as the player's document; the queue sees it through.
    void SaveGameToFirestore(ISync& syncData);

    // Routines for the caller to run on its own component: the players not banned, best first by
    // one or two descending fields, at most `limit`; the result goes to `iFirestoreDB`. A routine
    // ends without calling back when its runner is destroyed first, or when the query fails.
    engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                               const std::string& orderByDescending, int limit);
    engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                               const std::string& orderByDescending1,
                                               const std::string& orderByDescending2, int limit);

    // Raised with a save's sequence once the store has acknowledged it: from then on the cloud
    // holds that document (or a later one).
    engine::EventView<std::int64_t> SaveAcknowledgedEvent() {
        return engine::EventView(_saveAcknowledgedEvent);
    }
    // The highest save sequence sent or reported so far; an acknowledgement above it is of a
    // save made after now.
    std::int64_t SaveSequence();

    // Another device saved later than this one: the game asks the player which side to keep.
    engine::EventView<const SaveConflict&> SaveConflictEvent() {
        return engine::EventView(_saveConflictEvent);
    }
    // This device's progress wins: the next save replaces the stored one.
    void KeepThisDeviceProgress();
    // The stored progress wins: hands it back for the game to load; nothing when no conflict.
    std::optional<protocol::PlayerDocument> TakeCloudProgress();

private:
    engine::Routine LoadRoutine();
    engine::Routine Query(IFirestoreDB& target, std::vector<std::string> orderBy, int limit);
    SaveQueue& Queue();

    engine::Event<const FirestoreLoad&> _loadEvent;
    engine::Event<const SaveConflict&> _saveConflictEvent;
    engine::Event<std::int64_t> _saveAcknowledgedEvent;
    std::string _playersDB = "players";
    std::string _ban = "System.Ban";
    engine::WebClient& _web;
    BackendAddress _address;
    CloudSaves& _saves;
    FirebaseAuthificator* _auth = nullptr;
    engine::Subscription _conflictForward;
    engine::Subscription _savedForward;
};

}  // namespace deepvein

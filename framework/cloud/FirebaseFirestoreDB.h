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
#include "framework/cloud/IDocumentStore.h"
#include "framework/cloud/SaveConflict.h"
#include "framework/server/BackendAddress.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class CloudSaves;
class IAuthificator;
class IFirestoreDB;
class ISync;
class SaveQueue;

class FirebaseFirestoreDB : public engine::Component, public IDocumentStore {
public:
    // `web` and `saves` live for the whole process.
    FirebaseFirestoreDB(engine::WebClient& web, BackendAddress address, CloudSaves& saves);

    void Initialize(IAuthificator& auth) override;
    engine::EventView<const FirestoreLoad&> LoadEvent() override {
        return engine::EventView(_loadEvent);
    }

    const std::string& PlayersDB() const { return _playersDB; }
    IAuthificator* Auth() const { return _auth; }
    CloudSaves& Saves() const { return _saves; }

    // The player's save queue sees the document through.
    void SaveGameToFirestore(ISync& syncData) override;
    bool FlushForQuit(std::chrono::steady_clock::time_point deadline) override;
    bool IsSaveSettled() override;
    void DiscardUnsaved() override;
    // The player this store reads and saves; fixed by Initialize.
    const std::string& Uid() const { return _uid; }

    engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                               const std::string& orderByDescending,
                                               int limit) override;
    engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                               const std::string& orderByDescending1,
                                               const std::string& orderByDescending2,
                                               int limit) override;

    // From an acknowledgement on, the cloud holds that document (or a later one).
    engine::EventView<std::int64_t> SaveAcknowledgedEvent() override {
        return engine::EventView(_saveAcknowledgedEvent);
    }
    // An acknowledgement above it is of a save made after now.
    std::int64_t SaveSequence() override;

    bool IsSaveFailing() override;
    engine::EventView<bool> SaveFailingEvent() override {
        return engine::EventView(_saveFailingEvent);
    }

    engine::EventView<const SaveConflict&> SaveConflictEvent() override {
        return engine::EventView(_saveConflictEvent);
    }
    void KeepThisDeviceProgress() override;
    std::optional<protocol::PlayerDocument> TakeCloudProgress() override;

private:
    engine::Routine LoadRoutine();
    engine::Routine Query(IFirestoreDB& target, std::vector<std::string> orderBy, int limit);
    SaveQueue& Queue();
    // The live session while it is this store's player's; empty otherwise.
    std::string SessionToken() const;

    engine::Event<const FirestoreLoad&> _loadEvent;
    engine::Event<const SaveConflict&> _saveConflictEvent;
    engine::Event<std::int64_t> _saveAcknowledgedEvent;
    engine::Event<bool> _saveFailingEvent;
    std::string _playersDB = "players";
    std::string _ban = "System.Ban";
    engine::WebClient& _web;
    BackendAddress _address;
    CloudSaves& _saves;
    IAuthificator* _auth = nullptr;
    std::string _uid;
    engine::Subscription _conflictForward;
    engine::Subscription _savedForward;
    engine::Subscription _failingForward;
};

}  // namespace deepvein

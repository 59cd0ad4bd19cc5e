#pragma once

// The player's document where the game runs without a backend (the test and development mode):
// kept in memory for the scene's life. A read answers the last save (none at first: a new
// player); every save replaces it and is acknowledged at once, so nothing ever waits or
// conflicts. Leaderboards have no other players to show.

#include <cstdint>
#include <optional>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "framework/cloud/IDocumentStore.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class MemoryDocumentStore : public engine::Component, public IDocumentStore {
public:
    // `stored`: the document a first read answers (none: a new player).
    explicit MemoryDocumentStore(std::optional<protocol::PlayerDocument> stored = std::nullopt)
        : _stored(std::move(stored)) {}

    // Answers LoadEvent at once with the document held.
    void Initialize(IAuthificator& auth) override;
    engine::EventView<const FirestoreLoad&> LoadEvent() override {
        return engine::EventView(_loadEvent);
    }

    void SaveGameToFirestore(ISync& syncData) override;
    bool FlushForQuit(std::chrono::steady_clock::time_point) override { return true; }
    bool IsSaveSettled() override { return true; }
    void DiscardUnsaved() override {}

    bool IsSaveFailing() override { return false; }
    engine::EventView<bool> SaveFailingEvent() override {
        return engine::EventView(_saveFailingEvent);
    }

    engine::EventView<std::int64_t> SaveAcknowledgedEvent() override {
        return engine::EventView(_saveAcknowledgedEvent);
    }
    std::int64_t SaveSequence() override { return _sequence; }

    engine::EventView<const SaveConflict&> SaveConflictEvent() override {
        return engine::EventView(_saveConflictEvent);
    }
    void KeepThisDeviceProgress() override {}
    std::optional<protocol::PlayerDocument> TakeCloudProgress() override { return std::nullopt; }

    // Call back with no rows.
    engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                               const std::string& orderByDescending,
                                               int limit) override;
    engine::Routine LoadOrderByDescendingLimit(IFirestoreDB& iFirestoreDB,
                                               const std::string& orderByDescending1,
                                               const std::string& orderByDescending2,
                                               int limit) override;

    // The last document saved, or none.
    const std::optional<protocol::PlayerDocument>& Stored() const { return _stored; }

private:
    engine::Event<const FirestoreLoad&> _loadEvent;
    engine::Event<const SaveConflict&> _saveConflictEvent;
    engine::Event<std::int64_t> _saveAcknowledgedEvent;
    engine::Event<bool> _saveFailingEvent;  // never raised: memory does not fail
    std::optional<protocol::PlayerDocument> _stored;
    std::int64_t _sequence = 0;
};

}  // namespace deepvein

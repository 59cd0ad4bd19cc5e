/*
 * Stands in for the cloud document with one optional held in memory, answering loads and saves
 * through events raised within the call. Leaderboard queries return a routine that delivers an
 * empty result.
 */
#include "game/core/MemoryDocumentStore.h"

#include "framework/cloud/IFirestoreDB.h"
#include "framework/cloud/ISync.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein {
namespace {

engine::Routine NoRows(IFirestoreDB& target) {
    target.QuerySnapshot(protocol::LeaderboardResult{});
    co_return;
}

}  // namespace

void MemoryDocumentStore::Initialize(IAuthificator& /*auth*/) {
    FirestoreLoad load;
    // A null JSON value tells the listener that there is no document.
    load.result = _stored ? protocol::EncodePlayerDocument(*_stored) : nlohmann::json();
    load.saveSequence = _sequence;
    _loadEvent.Raise(load);
}

void MemoryDocumentStore::SaveGameToFirestore(ISync& syncData) {
    _stored = syncData.GetSync();
    // The document is replaced and the number raised before listeners hear of it, so Stored and
    // SaveSequence already match; the first save is acknowledged as 1.
    _saveAcknowledgedEvent.Raise(++_sequence);
}

engine::Routine MemoryDocumentStore::LoadOrderByDescendingLimit(
    IFirestoreDB& iFirestoreDB, const std::string& /*orderByDescending*/, int /*limit*/) {
    return NoRows(iFirestoreDB);
}

engine::Routine MemoryDocumentStore::LoadOrderByDescendingLimit(
    IFirestoreDB& iFirestoreDB, const std::string& /*orderByDescending1*/,
    const std::string& /*orderByDescending2*/, int /*limit*/) {
    return NoRows(iFirestoreDB);
}

}  // namespace deepvein

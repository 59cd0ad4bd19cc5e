#pragma once

// The saved game document in memory: GetSync builds it from the live components every time the
// game is saved, overwriting the sections in place, so after a save it is the document written.
//
// Sections whose components this build does not have yet (equipment, production, boosts,
// pickaxe, miners, quest, bonuses, tutorial, statistics) must not be lost: KeepStoredSections
// copies them from the document read at start-up and GetSync leaves them as they are, so every
// save writes them back as they were read. When one of those components arrives, GetSync fills
// its section from it and KeepStoredSections stops copying it.

#include "framework/cloud/ISync.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Game;

class SyncData final : public ISync {
public:
    // The document to write now, built from Game::Instance(); its Game section is always empty.
    protocol::PlayerDocument GetSync() override;

    // Takes over the sections of `loaded` that no live component writes yet.
    void KeepStoredSections(const protocol::PlayerDocument& loaded);

    // The document as the last GetSync left it.
    const protocol::PlayerDocument& Document() const { return _document; }

private:
    void WriteSystem(const Game& game);
    void WriteResources(const Game& game);

    protocol::PlayerDocument _document = NewDocument();

    static protocol::PlayerDocument NewDocument();
};

}  // namespace deepvein

#pragma once

// The saved game document in memory: GetSync builds it from the live game every time the game is
// saved, overwriting the sections in place, so after a save it is the document written.
//
// The core writes System and empties the older Game section; each feature writes its own
// sections (Feature::save). Sections of features this build does not have yet must not be lost:
// KeepStoredSections takes the whole document read at start-up, and a section nobody writes is
// saved exactly as it was read.

#include "framework/cloud/ISync.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Game;

class SyncData final : public ISync {
public:
    // The document to write now, built from Game::Instance(); its Game section is always empty.
    protocol::PlayerDocument GetSync() override;

    // Starts from `loaded`: what no live feature writes is saved as read.
    void KeepStoredSections(const protocol::PlayerDocument& loaded);

    // The document as the last GetSync left it.
    const protocol::PlayerDocument& Document() const { return _document; }

private:
    void WriteSystem(const Game& game);

    protocol::PlayerDocument _document;
};

}  // namespace deepvein

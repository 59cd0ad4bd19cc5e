/*
 * Turns a save conflict reported by the cloud database into a popup that asks the player, unless
 * there is no popup layer or the question is already open.
 */
#include "game/core/SaveConflictWatcher.h"

#include "engine/scene/Node.h"
#include "framework/cloud/FirebaseFirestoreDB.h"
#include "framework/log/Log.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

void SaveConflictWatcher::Initialize(FirebaseFirestoreDB& db) {
    _conflict = db.SaveConflictEvent().Subscribe([this](const SaveConflict& c) { OnConflict(c); });
}

void SaveConflictWatcher::OnConflict(const SaveConflict& conflict) {
    PopupFactory* popup = PopupFactory::Instance();
    if (popup == nullptr) {
        return;
    }
    const engine::Node* open = popup->GetNode().Find("PopupSaveConflict");
    // A popup that is found but already destroyed does not count as open, so a new conflict can
    // ask again.
    if (open != nullptr && !open->IsDestroyed()) {
        return;
    }
    Log::Warning("Another device saved this account later; asking which progress to keep");
    popup->SaveConflict(conflict);
}

}  // namespace deepvein

/*
 * Turns save-conflict events of the document store into a popup that is handed the conflict,
 * skipping events that arrive while one is open.
 */
#include "game/saveconflict/SaveConflictWatcher.h"

#include "engine/scene/Node.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/log/Log.h"
#include "game/popups/PopupFactory.h"
#include "game/saveconflict/PopupSaveConflict.h"

namespace deepvein {

void SaveConflictWatcher::Initialize(IDocumentStore& db) {
    _conflict = db.SaveConflictEvent().Subscribe([this](const SaveConflict& c) { OnConflict(c); });
}

void SaveConflictWatcher::OnConflict(const SaveConflict& conflict) {
    PopupFactory* popup = PopupFactory::Instance();
    if (popup == nullptr) {
        return;
    }
    // The lookup goes by node name, so this string must match the popup's node. One found but
    // already destroyed does not block a new one.
    const engine::Node* open = popup->GetNode().Find("PopupSaveConflict");
    if (open != nullptr && !open->IsDestroyed()) {
        return;
    }
    Log::Warning("Another device saved this account later; asking which progress to keep");
    popup->Open<PopupSaveConflict>().Initialize(conflict);
}

}  // namespace deepvein

#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein {

class IDocumentStore;
struct SaveConflict;

// Asks the player to choose when the store refuses a save because another device saved later:
// opens the save-conflict popup, once while one is already asking.
class SaveConflictWatcher : public engine::Component {
public:
    void Initialize(IDocumentStore& db);

private:
    void OnConflict(const SaveConflict& conflict);

    engine::Subscription _conflict;
};

}  // namespace deepvein

#pragma once

#include <cstdint>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Preferences;
}

namespace deepvein {

class IDocumentStore;

// Deletes a migrated old save's keys once the cloud has acknowledged a save made after the
// migration; until then the keys are the only lasting copy of that progress.
class OldSaveCleanup : public engine::Component {
public:
    // `prefs` outlives the scene.
    void Initialize(IDocumentStore& db, engine::Preferences& prefs);

private:
    void OnSaveAcknowledged(std::int64_t sequence);

    engine::Preferences* _prefs = nullptr;
    std::int64_t _migratedAfter = 0;  // saves up to this one were sent before the migration
    engine::Subscription _acknowledged;
};

}  // namespace deepvein

#pragma once

// What the player is told about their cloud saves: how long ago the cloud last acknowledged one
// (the save the game was loaded from counts), and whether saves keep failing.

#include <cstdint>
#include <optional>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein {

class IDocumentStore;
class IServer;

class SaveStatus : public engine::Component {
public:
    // `loadedSaveTime`: the clock the loaded document was saved at (0: no document yet).
    void Initialize(IDocumentStore& db, IServer& clock, std::int64_t loadedSaveTime);

    // Whole seconds since the cloud last acknowledged a save; none before the first.
    std::optional<std::int64_t> SecondsSinceCloudSave() const;
    bool IsFailing() const { return _failing; }
    // Raised when the saves start or stop failing.
    engine::EventView<bool> FailingEvent() { return engine::EventView(_failingEvent); }

private:
    engine::Event<bool> _failingEvent;
    IServer* _clock = nullptr;
    std::optional<std::int64_t> _lastCloudSave;  // on the game clock
    bool _failing = false;
    engine::Subscription _acknowledged;
    engine::Subscription _failingChanged;
};

}  // namespace deepvein

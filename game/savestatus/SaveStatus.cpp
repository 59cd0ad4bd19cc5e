#include "game/savestatus/SaveStatus.h"

#include <algorithm>

#include "framework/cloud/IDocumentStore.h"
#include "framework/server/IServer.h"

namespace deepvein {

void SaveStatus::Initialize(IDocumentStore& db, IServer& clock, std::int64_t loadedSaveTime) {
    _clock = &clock;
    if (loadedSaveTime > 0) {
        _lastCloudSave = loadedSaveTime;
    }
    _failing = db.IsSaveFailing();
    _acknowledged = db.SaveAcknowledgedEvent().Subscribe(
        [this](std::int64_t) { _lastCloudSave = _clock->LocalTime(); });
    _failingChanged = db.SaveFailingEvent().Subscribe([this](bool failing) {
        _failing = failing;
        _failingEvent.Raise(failing);
    });
}

std::optional<std::int64_t> SaveStatus::SecondsSinceCloudSave() const {
    if (!_lastCloudSave || _clock == nullptr) {
        return std::nullopt;
    }
    // A loaded save stamped by a clock ahead of this one is no save from the future.
    return std::max<std::int64_t>(0, _clock->LocalTime() - *_lastCloudSave);
}

}  // namespace deepvein

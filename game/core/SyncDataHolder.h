#pragma once

#include "engine/scene/Component.h"
#include "game/core/SyncData.h"

namespace deepvein {

// Keeps the run's one SyncData on the game root, beside the save component that refills it on
// every save; the start-up adds it when the player's document has been read.
class SyncDataHolder : public engine::Component {
public:
    SyncData& Data() { return _data; }

private:
    SyncData _data;
};

}  // namespace deepvein

#pragma once

#include "engine/events/EventView.h"

namespace deepvein {

// What the quest tells the lifetime statistics: the quest offers it on the game root, so the
// statistics count claims and activations without including the quests.
class IQuestEvents {
public:
    virtual ~IQuestEvents() = default;
    // A reward was claimed.
    virtual engine::EventView<> StatisticEvent() = 0;
    // Any boost was activated, whatever the quest.
    virtual engine::EventView<> ActivateBoostEvent() = 0;
    // Any equipment piece was activated, whatever the quest.
    virtual engine::EventView<> ActivateEquipmentEvent() = 0;
};

}  // namespace deepvein

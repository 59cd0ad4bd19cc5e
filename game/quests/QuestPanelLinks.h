#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein {

class IScreenPlaces;
class QuestCompleteBar;
class QuestPanel;

// Where the quest panel's start button leads: the tools panel at the pickaxe or the equipment,
// the miners panel at the target miner, or the hint bar with the panel closed.
class QuestPanelLinks : public engine::Component {
public:
    void Initialize(QuestPanel& panel, IScreenPlaces& canvas, QuestCompleteBar& bar);

private:
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein

#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein {

class Equipment;

// Shows its node exactly while a piece runs: the main screen's walkie-talkie icon.
class EquipmentIndicator : public engine::Component {
public:
    explicit EquipmentIndicator(Equipment& equipment) : _equipment(&equipment) {}

    // Follows the piece from now on; the node may be hidden, so this cannot wait for Awake.
    void Initialize();

protected:
    void OnDestroy() override { _switch.Unsubscribe(); }

private:
    void Refresh();

    Equipment* _equipment;
    engine::Subscription _switch;
};

}  // namespace deepvein

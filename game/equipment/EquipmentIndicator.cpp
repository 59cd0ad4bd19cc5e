/*
 * Switches a node on or off by its piece's running state, at setup and on each switch event.
 */
#include "game/equipment/EquipmentIndicator.h"

#include "engine/scene/Node.h"
#include "game/equipment/Equipment.h"

namespace deepvein {

void EquipmentIndicator::Initialize() {
    _switch = _equipment->SwitchEvent().Subscribe([this] { Refresh(); });
    Refresh();
}

void EquipmentIndicator::Refresh() {
    GetNode().SetActive(_equipment->IsRunning());
}

}  // namespace deepvein

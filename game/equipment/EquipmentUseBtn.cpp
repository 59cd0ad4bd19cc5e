/*
 * Keeps a button's label in step with its piece's remaining seconds and opens the equipment popup
 * on a press. Initialize must run before Use, which follows the pointers it sets.
 */
#include "game/equipment/EquipmentUseBtn.h"

#include "engine/ui/Text.h"
#include "framework/format/FormateTime.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

void EquipmentUseBtn::Initialize(Equipment& equipment) {
    _equipment = &equipment;
    _popup = PopupFactory::Instance();
    Game& game = *Game::Instance();
    _sound = &game.Sound();
    _click = game.Get<EquipmentFactory>().GetClips().click;
    _timerChange =
        equipment.TimerChangeEvent().Subscribe([this](std::int64_t timer) { ShowTimer(timer); });
    // The event reports only later recalculations, so the current time is shown once here.
    ShowTimer(equipment.Timer());
}

void EquipmentUseBtn::Use() {
    _popup->EquipmentUse(*_equipment);
    _sound->PlaySoundFx(_click, false, EnumPitch::Pitch1);
}

void EquipmentUseBtn::ShowTimer(std::int64_t timer) {
    _timer->SetValue(FormateTime::GetFormate(timer, EnumTime::Hours));
}

}  // namespace deepvein

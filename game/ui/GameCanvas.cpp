#include "game/ui/GameCanvas.h"

#include "engine/scene/Node.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/ui/PanelController.h"

namespace deepvein {

void GameCanvas::Initialize() {
    _popup = PopupFactory::Instance();
    _sound = &Game::Instance()->Sound();
    parts_.panel->Initialize(*this);
    // The profit bar, the boost bars, the tutorial and the two status icons are wired here by
    // their features as they land (miners, boosts, tutorial, equipment, production).
    parts_.walkieTalkieImg->SetActive(false);
    parts_.seismographImg->SetActive(false);
    // Two of the four bonuses are never offered, so some bonus is always left undone at start.
    parts_.bonueseNotification->SetActive(true);
}

void GameCanvas::Settings() {
    _popup->Settings();
}

void GameCanvas::Bonuses() {
    _popup->Bonuses();
}

void GameCanvas::Statistic() {
    _popup->Statistics();
}

void GameCanvas::ClickSound() {
    _sound->PlaySoundFx(clips_.click, false, EnumPitch::Pitch1);
}

void GameCanvas::SwitchBtns(bool isActive) {
    parts_.ui->SetActive(isActive);
    // The bottom bar sits beside the interface layer (its path is "GameCanvas/BottomBar"), so it
    // is switched with it.
    parts_.bottomBar->SetActive(isActive);
    _popup->GetNode().SetActive(isActive);
}

void GameCanvas::SismographEnable() {
    parts_.seismographImg->SetActive(true);
}

void GameCanvas::DisableBonusesNotification() {
    parts_.bonueseNotification->SetActive(false);
}

}  // namespace deepvein

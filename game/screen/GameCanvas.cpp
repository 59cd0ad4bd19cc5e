#include "game/screen/GameCanvas.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/sound/Sound.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/screen/PanelController.h"

namespace deepvein {

IPanelSwitch& GameCanvas::Panels() const {
    return *_parts.panel;
}

void GameCanvas::Initialize() {
    _popup = PopupFactory::Instance();
    Game& game = *Game::Instance();
    _sound = &game.Sound();
    _parts.panel->Initialize(*this);
    game.Features().InitializePlaces(GetNode());
    // The status icons stay hidden until their features show them.
    _parts.walkieTalkieImg->SetActive(false);
    _parts.seismographImg->SetActive(false);
    // Two of the four bonuses are never offered, so some bonus is always left undone at start.
    _parts.bonueseNotification->SetActive(true);
    _currentRoom = _bottomRoom;
    SetBottomRoom(_bottomRoom);
    if (AdFormats* ads = AdFormats::Instance(); ads != nullptr && ads->HasBanner()) {
        _bannerRoom = ads->BannerRoomEvent().Subscribe([this](float room) { SetBottomRoom(room); });
        SetBottomRoom(ads->BannerRoom());
    }
}

void GameCanvas::SetBottomRoom(float bottomRoom) {
    _parts.bottomBar->GetTransform().position.y -= bottomRoom - _currentRoom;
    _currentRoom = bottomRoom;
    // Popup windows stay clear of the bar, shown or not yet revealed.
    if (_popup != nullptr) {
        _popup->SetBottomRoom(engine::kCanvasSize.y - _parts.bottomBar->WorldRect().y);
    }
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
    _sound->PlaySoundFx(_clips.click, false, EnumPitch::Pitch1);
}

void GameCanvas::SwitchBtns(bool isActive) {
    _parts.ui->SetActive(isActive);
    // The bottom bar sits beside the interface layer (its path is "GameCanvas/BottomBar"), so it
    // is switched with it, unless the tutorial has not shown it yet.
    _btnsActive = isActive;
    _parts.bottomBar->SetActive(_btnsActive && _bottomBarRevealed);
    _popup->GetNode().SetActive(isActive);
}

void GameCanvas::RevealBottomBar(bool isRevealed) {
    _bottomBarRevealed = isRevealed;
    _parts.bottomBar->SetActive(_btnsActive && _bottomBarRevealed);
}

void GameCanvas::SismographEnable() {
    _parts.seismographImg->SetActive(true);
}

void GameCanvas::DisableBonusesNotification() {
    _parts.bonueseNotification->SetActive(false);
}

}  // namespace deepvein

#include "game/ui/GameCanvas.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/sound/Sound.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASBannerAd.h"
#include "game/core/Game.h"
#include "game/miners/MinersProfitBar.h"
#include "game/popups/PopupFactory.h"
#include "game/ui/PanelController.h"

namespace deepvein {

void GameCanvas::Initialize() {
    _popup = PopupFactory::Instance();
    _sound = &Game::Instance()->Sound();
    _parts.panel->Initialize(*this);
    if (auto* profit = _parts.profitBar->GetComponent<MinersProfitBar>()) {
        profit->Initialize();
    }
    // The boost bars, the tutorial and the two status icons are wired here by
    // their features as they land (boosts, tutorial, equipment, production).
    _parts.walkieTalkieImg->SetActive(false);
    _parts.seismographImg->SetActive(false);
    // Two of the four bonuses are never offered, so some bonus is always left undone at start.
    _parts.bonueseNotification->SetActive(true);
    _currentRoom = _bottomRoom;
    SetBottomRoom(_bottomRoom);
    if (CASAd* ads = CASAd::Instance(); ads != nullptr && ads->BannerAd() != nullptr) {
        _bannerRoom =
            ads->BannerAd()->RoomEvent().Subscribe([this](float room) { SetBottomRoom(room); });
        SetBottomRoom(ads->BannerAd()->Room());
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

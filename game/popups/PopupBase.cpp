#include "game/popups/PopupBase.h"

#include "engine/scene/Node.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"

namespace deepvein {

void PopupBase::Awake() {
    _sound = &Game::Instance()->Sound();
}

void PopupBase::ClickSound() {
    _sound->PlaySoundFx(_click, false, EnumPitch::Pitch1);
}

void PopupBase::ClosePopup(bool isSound) {
    if (isSound) {
        _sound->PlaySoundFx(_close, false, EnumPitch::Pitch1);
    }
    GetNode().Destroy();
}

}  // namespace deepvein

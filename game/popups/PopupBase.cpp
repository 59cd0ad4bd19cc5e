/*
 * Plays a popup's sounds through the game's sound service, looked up at each call, and destroys
 * the popup's node on closing, with or without a sound.
 */
#include "game/popups/PopupBase.h"

#include "engine/scene/Node.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"

namespace deepvein {

deepvein::Sound& PopupBase::GetSound() const {
    return Game::Instance()->Sound();
}

void PopupBase::ClickSound() {
    GetSound().PlaySoundFx(_click, false, EnumPitch::Pitch1);
}

void PopupBase::ClosePopup(bool isSound) {
    if (isSound) {
        GetSound().PlaySoundFx(_close, false, EnumPitch::Pitch1);
    }
    GetNode().Destroy();
}

}  // namespace deepvein

#pragma once

#include "engine/scene/Scene.h"
#include "game/ui/UiClips.h"

namespace deepvein {

// One template per popup kind, what the factory builds its popups from.
struct PopupTemplates {
    engine::Template serverConnectionError;
    engine::Template error;
    engine::Template errorSkip;
    engine::Template updateGame;
    engine::Template gold;
    engine::Template gem;
    engine::Template equipmentUse;
    engine::Template reward;
    engine::Template offlineEarnings;
    engine::Template settings;
    engine::Template confirmation;
    engine::Template bonuses;
    engine::Template skipQuest;
    engine::Template statistics;
    engine::Template leaders;
    engine::Template rename;
    engine::Template boost;
    engine::Template saveConflict;

    // The game's own popups, all playing `clips`.
    static PopupTemplates Standard(const UiClips& clips);
};

}  // namespace deepvein

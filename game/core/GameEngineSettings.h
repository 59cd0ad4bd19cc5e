#pragma once

#include "engine/app/EngineSettings.h"
#include "framework/values/Const.h"

namespace deepvein {

// The engine as the game runs it: FixedUpdate comes every Const::TICK of game time. Every place
// that makes an engine for the game (the program, the game's test rigs) starts from this.
inline engine::EngineSettings GameEngineSettings() {
    engine::EngineSettings settings;
    settings.time.fixedStep = Const::TICK;
    return settings;
}

}  // namespace deepvein

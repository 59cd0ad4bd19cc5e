#pragma once

#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"

namespace deepvein::testing {

// One library for the whole test program: rendering the tune costs about a second unoptimised.
inline SoundLibrary& TestSounds() {
    static SoundLibrary sounds = CreateGameSounds();
    return sounds;
}

}  // namespace deepvein::testing

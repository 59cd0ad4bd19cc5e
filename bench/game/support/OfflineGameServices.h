#pragma once

// What a benchmark's game needs around it, as the offline program has it: a headless engine on
// the game's fixed step, memory-only preferences, the shipped assets and sounds, a platform.

#include <memory>

#include "app/features/GameFeatures.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "game/audio/GameSounds.h"
#include "game/core/GameEngineSettings.h"
#include "game/startup/GameServices.h"

namespace deepvein {

struct OfflineGameServices {
    GameServices Services() {
        GameServices services{prefs, assets, platform, sounds};
        services.features = GameFeatures();
        return services;
    }

    engine::Engine engine{GameEngineSettings()};
    engine::Preferences prefs{{}};
    engine::TextAssets assets{engine::TextAssets::DefaultRoot()};
    SoundLibrary sounds = CreateGameSounds();
    engine::Platform platform{engine::AppInfo{"1.2.3", "com.deepvein.game", "Development"},
                              "English", std::make_unique<engine::MemoryClipboard>(),
                              std::make_unique<engine::RecordingUrlOpener>()};
};

}  // namespace deepvein

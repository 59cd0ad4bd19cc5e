#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/features/GameFeatures.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "game/core/Game.h"
#include "game/core/GameEngineSettings.h"
#include "game/startup/GameScene.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/game/support/TestSounds.h"

namespace deepvein::testing {

// The smallest game root the saved document is built from and handed to: the root the game
// starts with, on its offline services (a local clock, nobody signed in), with every feature's
// components, and no screens.
class SyncFixture : public ::testing::Test {
protected:
    SyncFixture() {
        engine::Scene& scene = _engine.GetScene();
        GameServices services{_prefs, _assets, _platform, TestSounds()};
        services.features = GameFeatures();
        scene.Instantiate<Game>(GameScene::GameRoot(scene, std::move(services))).Initialize();
    }
    // The components go first: they hold on to the services declared after the engine.
    ~SyncFixture() override { _engine.GetScene().Clear(); }

    Game& GetGame() { return *Game::Instance(); }

    engine::testing::CapturedLog _log;
    engine::Engine _engine{GameEngineSettings()};
    engine::Preferences _prefs{{}};
    engine::TextAssets _assets{engine::TextAssets::DefaultRoot()};
    engine::Platform _platform{engine::AppInfo{"1.2.3", "com.deepvein.game", ""}, "English",
                               std::make_unique<engine::MemoryClipboard>(),
                               std::make_unique<engine::RecordingUrlOpener>()};
};

}  // namespace deepvein::testing

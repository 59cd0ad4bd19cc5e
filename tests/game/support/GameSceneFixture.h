#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/features/GameFeatures.h"
#include "engine/ads/AdSimulationSettings.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/notifications/RecordingReminderScheduler.h"
#include "framework/sound/Audio.h"
#include "framework/sound/Sound.h"
#include "game/audio/GameSounds.h"
#include "game/core/Game.h"
#include "game/core/GameEngineSettings.h"
#include "game/startup/GameScene.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/game/support/TestSounds.h"

namespace deepvein::testing {

// The whole game started offline on a headless engine, through the same start-up as the
// program (in its first frame), with in-memory preferences and clipboard, on the shipped
// assets; the device speaks English. `features` replaces the game's own. The player is new but
// past the tutorial, so the whole main screen shows; `NewPlayer()` starts before it.
class GameSceneFixture : public ::testing::Test {
protected:
    // A new player's document with every step of the tutorial done.
    static protocol::PlayerDocument TutorialPassed() {
        protocol::PlayerDocument document;
        document.Tutorial = {true, true, true, true, true, true, true};
        return document;
    }
    static std::optional<protocol::PlayerDocument> NewPlayer() { return std::nullopt; }

    // `ads`: how the simulated ad SDK behaves (by default: instant loads, no failures, no banner).
    // `assets`: the folder the catalogues and language tables are read from.
    explicit GameSceneFixture(std::optional<FeatureSet> features = std::nullopt,
                              engine::AdSimulationSettings ads = {},
                              std::optional<protocol::PlayerDocument> document = TutorialPassed(),
                              std::filesystem::path assets = engine::TextAssets::DefaultRoot())
        : _assets(std::move(assets)) {
        auto urls = std::make_unique<engine::RecordingUrlOpener>();
        _urls = urls.get();
        _platform = std::make_unique<engine::Platform>(
            engine::AppInfo{"1.2.3", "com.deepvein.game", "Development"}, "English",
            std::make_unique<engine::MemoryClipboard>(), std::move(urls));
        _engine.GetScene().Load([this, features, ads, document](engine::Scene& scene) {
            GameServices services{_prefs, _assets, *_platform, _sounds};
            services.ads = ads;
            services.reminders = &_reminders;
            services.offlineDocument = document;
            services.features = features ? *features : GameFeatures();
            GameScene::Build(scene, std::move(services));
        });
        Frame();  // Start: the start-up runs, and the sound pool exists from here on
    }

    void Frame() { _engine.Frame(1.0 / 60); }
    // Frames of 1/60 s for `seconds` of game time.
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Frame();
        }
    }
    engine::Scene& GetScene() { return _engine.GetScene(); }
    Game& GetGame() { return *Game::Instance(); }

    engine::Node& At(std::string_view path) {
        engine::Node* node = _engine.GetScene().Find(path);
        if (node == nullptr) {
            ADD_FAILURE() << "no node at " << path;
            throw std::runtime_error("missing node");
        }
        return *node;
    }
    bool Visible(std::string_view path) {
        engine::Node* node = _engine.GetScene().Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::string TextAt(std::string_view path) {
        return At(path).GetComponent<engine::Text>()->DisplayedText();
    }
    // Presses the centre of the node as a finger would, and answers what handled it.
    engine::Node* Press(std::string_view path) {
        engine::PointerHit hit =
            engine::PointerInput::Press(_engine.GetScene(), At(path).WorldRect().Center());
        return hit.handler;
    }

    // The clip of the last effect played, or "" when the counter has not moved since `Mark`.
    void Mark() { _mark = GetGame().Sound().FxCounter(); }
    std::string LastEffect() {
        const Sound& sound = GetGame().Sound();
        if (sound.FxCounter() == _mark) {
            return {};
        }
        const auto& clip =
            sound.FxPool()[static_cast<std::size_t>(sound.FxCounter())]->Source().Clip();
        return clip ? clip->id : "?";
    }
    int EffectsSinceMark() const {
        const int now = Game::Instance()->Sound().FxCounter();
        return now >= _mark ? now - _mark : now + 20 - _mark;
    }

    engine::testing::CapturedLog _log;
    engine::Preferences _prefs{{}};
    engine::TextAssets _assets{engine::TextAssets::DefaultRoot()};
    SoundLibrary& _sounds = TestSounds();
    engine::RecordingUrlOpener* _urls = nullptr;
    RecordingReminderScheduler _reminders;
    std::unique_ptr<engine::Platform> _platform;
    engine::Engine _engine{GameEngineSettings()};
    int _mark = 0;
};

}  // namespace deepvein::testing

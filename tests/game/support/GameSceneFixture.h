#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/sound/Audio.h"
#include "framework/sound/Sound.h"
#include "game/audio/GameSounds.h"
#include "game/core/Game.h"
#include "game/core/GameScene.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein::testing {

// The whole game scene on a headless engine, with in-memory preferences and clipboard, on the
// shipped assets; the device speaks English.
class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() {
        auto urls = std::make_unique<engine::RecordingUrlOpener>();
        urls_ = urls.get();
        platform_ = std::make_unique<engine::Platform>(
            engine::AppInfo{"1.2.3", "com.deepvein.game", "Development"}, "English",
            std::make_unique<engine::MemoryClipboard>(), std::move(urls));
        engine_.GetScene().Load([this](engine::Scene& scene) {
            GameScene::Build(scene, GameServices{prefs_, assets_, *platform_, sounds_});
        });
        Frame();  // Start: the sound pool exists from here on
    }

    void Frame() { engine_.Frame(1.0 / 60); }
    engine::Scene& GetScene() { return engine_.GetScene(); }
    Game& GetGame() { return *Game::Instance(); }

    engine::Node& At(std::string_view path) {
        engine::Node* node = engine_.GetScene().Find(path);
        if (node == nullptr) {
            ADD_FAILURE() << "no node at " << path;
            throw std::runtime_error("missing node");
        }
        return *node;
    }
    bool Visible(std::string_view path) {
        engine::Node* node = engine_.GetScene().Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::string TextAt(std::string_view path) {
        return At(path).GetComponent<engine::Text>()->DisplayedText();
    }
    // Presses the centre of the node as a finger would, and answers what handled it.
    engine::Node* Press(std::string_view path) {
        engine::PointerHit hit =
            engine::PointerInput::Press(engine_.GetScene(), At(path).WorldRect().Center());
        return hit.handler;
    }

    // The clip of the last effect played, or "" when the counter has not moved since `Mark`.
    void Mark() { mark_ = GetGame().Sound().FxCounter(); }
    std::string LastEffect() {
        const Sound& sound = GetGame().Sound();
        if (sound.FxCounter() == mark_) {
            return {};
        }
        const auto& clip =
            sound.FxPool()[static_cast<std::size_t>(sound.FxCounter())]->Source().Clip();
        return clip ? clip->id : "?";
    }
    int EffectsSinceMark() const {
        const int now = Game::Instance()->Sound().FxCounter();
        return now >= mark_ ? now - mark_ : now + 20 - mark_;
    }

    engine::testing::CapturedLog log_;
    engine::Preferences prefs_{{}};
    engine::TextAssets assets_{engine::TextAssets::DefaultRoot()};
    // One library for the whole test program: rendering the tune costs about a second unoptimised.
    static SoundLibrary& SharedSounds() {
        static SoundLibrary sounds = CreateGameSounds();
        return sounds;
    }
    SoundLibrary& sounds_ = SharedSounds();
    engine::RecordingUrlOpener* urls_ = nullptr;
    std::unique_ptr<engine::Platform> platform_;
    engine::Engine engine_;
    int mark_ = 0;
};

}  // namespace deepvein::testing

#include "app/deepvein/GameProgram.h"

#include "engine/app/Engine.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/XdgUrlOpener.h"
#include "game/audio/GameSounds.h"
#include "game/core/Game.h"
#include "game/core/GameScene.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"

namespace deepvein {

GameProgram::GameProgram(bool persistent, std::unique_ptr<engine::Clipboard> clipboard)
    : _prefs(persistent ? engine::Preferences::DefaultFile() : std::filesystem::path{}),
      _platform(engine::AppInfo::Current(), engine::DeviceLanguage::FromEnvironment(),
                std::move(clipboard), std::make_unique<engine::XdgUrlOpener>()),
      _sounds(CreateGameSounds()) {
    // The tune takes a tenth of a second to render: do it while the game is still loading.
    _sounds.RenderAhead();
}

void GameProgram::Load(engine::Engine& engine) {
    // A sign-out or a cloud load starts the game over from its start-up.
    _reloads = engine.ServicesEvent.Subscribe([this, &engine] {
        if (_platform.TakeSceneReloadRequest()) {
            engine.GetScene().Reload();
        }
    });
    engine.GetScene().Load([this](engine::Scene& scene) {
        GameScene::Build(scene, GameServices{_prefs, _assets, _platform, _sounds, _online});
    });
}

void GameProgram::RegisterCommands(engine::Driver& driver) {
    driver.Commands().Register(
        "grant", "add `gold` and/or `gems` as rewards, each with its reward popup",
        [](const nlohmann::json& request) {
            Game* game = Game::Instance();
            if (game == nullptr) {
                throw engine::DriverError("grant: the game scene is not running");
            }
            if (request.contains("gold")) {
                game->Gold().AddWrapper(BigValue(engine::CommandRegistry::Number(request, "gold")),
                                        true);
            }
            if (request.contains("gems")) {
                game->Gem().AddWrapper(
                    static_cast<std::int32_t>(engine::CommandRegistry::Number(request, "gems")),
                    true);
            }
            return nlohmann::json::object();
        });
}

}  // namespace deepvein

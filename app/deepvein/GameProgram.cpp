#include "app/deepvein/GameProgram.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/driver/Driver.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/XdgUrlOpener.h"
#include "framework/backend/systemd/SystemdReminderScheduler.h"
#include "framework/log/Log.h"
#include "framework/notifications/RecordingReminderScheduler.h"
#include "game/Features.h"
#include "game/audio/GameSounds.h"
#include "game/core/GameScene.h"

namespace deepvein {

GameProgram::GameProgram(bool persistent, std::unique_ptr<engine::Clipboard> clipboard)
    : _prefs(persistent ? engine::Preferences::DefaultFile() : std::filesystem::path{}),
      _platform(engine::AppInfo::Current(), engine::DeviceLanguage::FromEnvironment(),
                std::move(clipboard), std::make_unique<engine::XdgUrlOpener>()),
      _sounds(CreateGameSounds()) {
    if (persistent) {
        std::string why;
        _reminders = SystemdReminderScheduler::Probe(why);
        if (!_reminders) {
            Log::Info("Reminders are off: " + why);
        }
    } else {
        _reminders = std::make_unique<RecordingReminderScheduler>();
    }
    // The tune takes a tenth of a second to render: do it while the game is still loading.
    _sounds.RenderAhead();
}

void GameProgram::Load(engine::Engine& engine) {
    // A sign-out or a cloud load starts the game over from its start-up; the game's own quit
    // (a button) ends the program.
    _reloads = engine.ServicesEvent().Subscribe([this, &engine] {
        if (_platform.IsQuitRequested() && !engine.QuitRequested()) {
            engine.Quit();
            return;
        }
        if (_platform.TakeSceneReloadRequest()) {
            engine.GetScene().Reload();
        }
    });
    engine.GetScene().Load([this](engine::Scene& scene) {
        GameServices services{_prefs, _assets, _platform, _sounds, _online};
        services.profileInUse = _profileInUse;
        services.reminders = _reminders.get();
        services.ads = _adSettings;
        services.developer = _developer;
        services.saves = _saveSettings;
        GameScene::Build(scene, std::move(services));
    });
}

void GameProgram::RegisterCommands(engine::Driver& driver) {
    GameFeatures().RegisterCommands(driver.Commands());
}

}  // namespace deepvein

#pragma once

#include <memory>

#include "engine/ads/AdSettingsSource.h"
#include "engine/assets/TextAssets.h"
#include "engine/events/Subscription.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "framework/click/AntiCheat.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/notifications/ReminderScheduler.h"
#include "framework/sound/synth/SoundLibrary.h"

namespace deepvein::engine {
class Driver;
class Engine;
}  // namespace deepvein::engine

namespace deepvein {

struct OnlineServices;

// What the game needs from the machine, made once for the program's run: the preferences, the
// assets, the device and the synthesized sounds. Loading builds the game scene on the engine.
class GameProgram {
public:
    // Headless runs (tests, the driver) keep their preferences in memory, so they never touch
    // the player's settings; a window run keeps them under the user's config directory. So it
    // goes with reminders: headless ones stay in memory, a window run's go to the desktop.
    GameProgram(bool persistent, std::unique_ptr<engine::Clipboard> clipboard);

    void Load(engine::Engine& engine);
    // Plays against the backend behind `online` (which outlives the program's scenes); without
    // it the game runs offline (the test and development mode) as a new player.
    void SetOnline(OnlineServices* online) { _online = online; }
    // How the simulated ad SDK behaves (its settings may still be read from their file).
    void SetAdSettings(engine::AdSettingsSource settings) { _adSettings = std::move(settings); }
    // The developer tools the command line switched on.
    void SetDeveloperTools(AntiCheat::Settings tools) { _developer = tools; }
    void SetSaveSettings(FirebaseSyncSettings settings) { _saveSettings = settings; }
    // Another copy holds the profile: the game says so and quits.
    void SetProfileInUse() { _profileInUse = true; }
    engine::Preferences& Prefs() { return _prefs; }
    const engine::Platform& GetPlatform() const { return _platform; }
    engine::Platform& GetPlatform() { return _platform; }
    // The game's own driver commands, each feature's (the resources' "grant" adds gold and gems
    // as rewards, with their popup).
    static void RegisterCommands(engine::Driver& driver);

private:
    engine::Preferences _prefs;
    engine::TextAssets _assets{engine::TextAssets::DefaultRoot()};
    engine::Platform _platform;
    SoundLibrary _sounds;
    std::unique_ptr<ReminderScheduler> _reminders;  // null: reminders are off
    OnlineServices* _online = nullptr;
    bool _profileInUse = false;
    engine::AdSettingsSource _adSettings{engine::AdSimulationSettings::PlayerDefaults()};
    AntiCheat::Settings _developer;
    FirebaseSyncSettings _saveSettings;
    engine::Subscription _reloads;  // the game's scene reload requests (sign-out, cloud load)
};

}  // namespace deepvein

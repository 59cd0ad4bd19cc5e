#pragma once

#include <optional>

#include "engine/ads/AdSettingsSource.h"
#include "framework/click/AntiCheat.h"
#include "framework/cloud/FirebaseSync.h"
#include "game/Features.h"
#include "game/core/FeatureSet.h"

namespace deepvein::engine {
class Platform;
class Preferences;
class TextAssets;
}  // namespace deepvein::engine

namespace deepvein {

class ReminderScheduler;
class SoundLibrary;
struct OnlineServices;

// What the program hands the game scene: the stores and device services that outlive scenes.
struct GameServices {
    engine::Preferences& prefs;
    const engine::TextAssets& assets;
    engine::Platform& platform;
    SoundLibrary& sounds;
    // The backend the game plays against. Without one the game starts offline, the test and
    // development mode: a local clock, nobody signed in, the document kept in memory.
    OnlineServices* online = nullptr;
    // Another copy of the game holds this profile: the start-up says so and quits.
    bool profileInUse = false;
    // The desktop's reminder scheduler; null where there is none (reminders are then off).
    ReminderScheduler* reminders = nullptr;
    // Offline only: the document the game starts from (none: a new player), so tests can play
    // a returning player.
    std::optional<protocol::PlayerDocument> offlineDocument = std::nullopt;
    // How the simulated ad SDK behaves: the unit-test defaults (instant loads, no banner) unless
    // the program read its settings file.
    engine::AdSettingsSource ads = {};
    // The developer's time scale and auto-click: off unless the command line asks for them.
    AntiCheat::Settings developer = {};
    // When the game saves by itself, beyond pause, quit and sign-out.
    FirebaseSyncSettings saves = {};
    // What the game is built with, in start-up order.
    FeatureSet features = GameFeatures();
};

}  // namespace deepvein

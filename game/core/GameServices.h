#pragma once

namespace deepvein::engine {
class Platform;
class Preferences;
class TextAssets;
}  // namespace deepvein::engine

namespace deepvein {

class SoundLibrary;
struct OnlineServices;

// What the program hands the game scene: the stores and device services that outlive scenes.
struct GameServices {
    engine::Preferences& prefs;
    const engine::TextAssets& assets;
    engine::Platform& platform;
    SoundLibrary& sounds;
    // The backend the game plays against; null builds the game offline, as a new player.
    OnlineServices* online = nullptr;
};

}  // namespace deepvein

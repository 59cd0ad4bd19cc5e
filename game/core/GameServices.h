#pragma once

namespace deepvein::engine {
class Platform;
class Preferences;
class TextAssets;
}  // namespace deepvein::engine

namespace deepvein {

class SoundLibrary;

// What the program hands the game scene: the stores and device services that outlive scenes.
struct GameServices {
    engine::Preferences& prefs;
    const engine::TextAssets& assets;
    engine::Platform& platform;
    SoundLibrary& sounds;
};

}  // namespace deepvein

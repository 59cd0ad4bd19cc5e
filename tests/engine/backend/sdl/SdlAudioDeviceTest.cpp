#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavClip.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

namespace deepvein::engine {
namespace {

// The sound opens on a worker thread while the game starts: the music the start-up begins
// meanwhile must be heard once the device is open. SDL's dummy driver stands for a sound card.
TEST(SdlAudioDeviceTest, MusicStartedWhileTheSoundOpensIsHeardOnceItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Music");
    auto& music = node.AddComponent<AudioSource>();
    music.SetClip(WavClip::FromBytes(
        "tune", WavClip::EncodeMono16(std::vector<std::int16_t>(22050, 900), 22050)));
    music.SetGroup("Music");
    music.SetLoop(true);
    {
        SdlAudioDevice device;
        engine.Audio().SetDevice(&device);
        engine.Frame(0.0);  // the source starts
        music.Play();
        ASSERT_TRUE(device.IsOpen());
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_Playing(0), 1);  // the music's channel
        engine.Audio().SetDevice(nullptr);
    }
    engine.GetScene().Clear();
}

}  // namespace
}  // namespace deepvein::engine

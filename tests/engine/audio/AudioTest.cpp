/*
 * Checks mixer volumes in decibels and the time an audio source counts as playing. The mixer is
 * used alone, while the source sits on a node and advances with engine frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"

namespace deepvein::engine {
namespace {

TEST(AudioMixerTest, OnlyExposedParametersAreSetAndRead) {
    AudioMixer mixer;
    mixer.AddGroup("Music", "MusicVolume", -10.0f);
    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -10.0f);
    EXPECT_FALSE(mixer.SetFloat("Nope", 3.0f));
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    // -80 dB counts as full silence, exactly 0, although the plain formula would leave a gain of
    // 0.0001. A group the mixer does not know plays at full gain.
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(-20.0f), 0.1f, 1e-6f);
    EXPECT_EQ(mixer.GroupGain("Unknown"), 1.0f);
}

TEST(AudioSourceTest, PlaysForTheClipLengthOverPitchAndLoopsIfAsked) {
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Voice");
    auto& voice = node.AddComponent<AudioSource>();
    voice.SetClip(std::make_shared<AudioClip>(AudioClip{"tap", 0.5, nullptr}));
    voice.SetPitch(2.0f);
    voice.Play();
    // 0.2 s at pitch 2 covers 0.4 s of the 0.5 s clip, so it is still playing.
    engine.Frame(0.2);
    EXPECT_TRUE(voice.IsPlaying());
    engine.Frame(0.1);
    EXPECT_FALSE(voice.IsPlaying());  // 0.3 s at double speed covers 0.5 s

    voice.SetLoop(true);
    voice.Play();
    // One frame covers 2 s of sound, four lengths of the clip, and the loop must survive it.
    engine.Frame(1.0);
    EXPECT_TRUE(voice.IsPlaying());
    node.SetActive(false);  // switched off: stops
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();  // refused while off
    EXPECT_FALSE(voice.IsPlaying());
}

}  // namespace
}  // namespace deepvein::engine

/*
 * Runs the Sound component on an engine stepped frame by frame and checks its volume levels, its
 * pool of effect voices and its music. Levels are looked at in two places, the stored preferences
 * and the mixer, because a change has to reach both. Effects go through the pool by a counter that
 * the tests read to find the voice just used. Clips end by engine time, so a test runs enough
 * frames to outlast the 0.3 s clip.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "framework/sound/Audio.h"
#include "framework/sound/Sound.h"

namespace deepvein {
namespace {

class SoundTest : public testing::Test {
protected:
    // A test that needs stored levels must write them before this call, because the frame run here
    // also applies them to the mixer.
    Sound& Create() {
        Sound& sound = _engine.GetScene().CreateRoot("Sound").AddComponent<Sound>(
            _prefs, _engine.Audio().Mixer());
        _engine.Frame(1.0 / 60);  // Start fills the pool
        return sound;
    }
    float MixerLevel(EnumAudioMixer channel) {
        // Starts at a level that no test expects, so a read that leaves it untouched cannot pass
        // for a real one.
        float level = 1.0f;
        EXPECT_TRUE(_engine.Audio().Mixer().GetFloat(ToString(channel), level));
        return level;
    }

    // Declared before the engine and so destroyed after it: the Sound in the engine's scene was
    // built with these preferences.
    engine::Preferences _prefs{{}};
    engine::Engine _engine;
    std::shared_ptr<const engine::AudioClip> _clip =
        std::make_shared<engine::AudioClip>(engine::AudioClip{"tap", 0.3, nullptr});
};

TEST_F(SoundTest, FirstStartStoresAndAppliesTheDefaultLevels) {
    Create();
    // The fallback of 1 differs from both defaults, so a match shows that the key was really
    // written.
    EXPECT_EQ(_prefs.GetFloat("MusicVolume", 1.0f), -10.0f);
    EXPECT_EQ(_prefs.GetFloat("SoundFxVolume", 1.0f), 0.0f);
    EXPECT_EQ(MixerLevel(EnumAudioMixer::MusicVolume), -10.0f);
    EXPECT_EQ(MixerLevel(EnumAudioMixer::SoundFxVolume), 0.0f);
}

TEST_F(SoundTest, StoredLevelsWinOverTheDefaults) {
    _prefs.SetFloat("MusicVolume", -25.0f);
    Create();
    EXPECT_EQ(MixerLevel(EnumAudioMixer::MusicVolume), -25.0f);
}

TEST_F(SoundTest, MuteIsExactlyMinusEightyAndUnmuteRestoresTheDefault) {
    Sound& sound = Create();
    sound.SliderAudioMixer(EnumAudioMixer::MusicVolume, 0.5f);
    EXPECT_EQ(_prefs.GetFloat("MusicVolume"), -30.0f);
    EXPECT_FALSE(sound.GetMute(EnumAudioMixer::MusicVolume));
    sound.ChangeAudioMixer(EnumAudioMixer::MusicVolume, true);
    EXPECT_TRUE(sound.GetMute(EnumAudioMixer::MusicVolume));
    // Unmuting goes to the default of -10, not back to the -30 that the slider had set before the
    // mute.
    sound.ChangeAudioMixer(EnumAudioMixer::MusicVolume, false);
    EXPECT_EQ(_prefs.GetFloat("MusicVolume"), -10.0f);
    EXPECT_EQ(MixerLevel(EnumAudioMixer::MusicVolume), -10.0f);

    sound.SliderAudioMixer(EnumAudioMixer::SoundFxVolume, 0.0f);
    EXPECT_TRUE(sound.GetMute(EnumAudioMixer::SoundFxVolume));
    // Half a decibel above the mute level is practically silent, yet it must not count as muted.
    sound.ChangeAudioMixer(EnumAudioMixer::SoundFxVolume, -79.5f);
    EXPECT_FALSE(sound.GetMute(EnumAudioMixer::SoundFxVolume));
    sound.SliderAudioMixer(EnumAudioMixer::SoundFxVolume, 1.0f);
    EXPECT_EQ(_prefs.GetFloat("SoundFxVolume"), 0.0f);
}

TEST_F(SoundTest, EffectsUseThePoolInTurnStartingWithTheSecondVoice) {
    Sound& sound = Create();
    ASSERT_EQ(sound.FxPool().size(), 20u);
    for (const Audio* voice : sound.FxPool()) {
        EXPECT_FALSE(voice->GetNode().ActiveSelf());
    }
    sound.PlaySoundFx(_clip, false, EnumPitch::Pitch1);
    EXPECT_EQ(sound.FxCounter(), 1);
    EXPECT_TRUE(sound.FxPool()[1]->Source().IsPlaying());
    // The counter moves on before a voice is played: the first effect took it from 0 to 1, and 19
    // more bring it to 20, which wraps to 0. No frame runs in between, so no voice is released by
    // its clip ending.
    for (int i = 0; i < 19; ++i) {
        sound.PlaySoundFx(_clip, false, EnumPitch::Pitch1);
    }
    EXPECT_EQ(sound.FxCounter(), 0);
    sound.PlaySoundFx(_clip, false, EnumPitch::Pitch1);  // the 21st takes over the 1st's voice
    EXPECT_EQ(sound.FxCounter(), 1);
}

TEST_F(SoundTest, MutedEffectsOrNoClipLeaveTheCounterAlone) {
    Sound& sound = Create();
    sound.PlaySoundFx(nullptr, false, EnumPitch::Pitch1);
    EXPECT_EQ(sound.FxCounter(), 0);
    sound.ChangeAudioMixer(EnumAudioMixer::SoundFxVolume, true);
    sound.PlaySoundFx(_clip, false, EnumPitch::Pitch1);
    EXPECT_EQ(sound.FxCounter(), 0);
    for (const Audio* voice : sound.FxPool()) {
        EXPECT_FALSE(voice->Source().IsPlaying());
    }
}

TEST_F(SoundTest, RandomPitchStaysInsideItsSpread) {
    Sound& sound = Create();
    // A fixed seed makes a failing pitch come up again on the next run.
    engine::Random::Seed(5);
    for (int i = 0; i < 200; ++i) {
        sound.PlaySoundFx(_clip, true, EnumPitch::Pitch2);
        // The counter holds the index of the voice just played, so it leads to the pitch just
        // drawn. The small margins below allow for float rounding at the ends of the range.
        const float pitch =
            sound.FxPool()[static_cast<std::size_t>(sound.FxCounter())]->Source().Pitch();
        EXPECT_GE(pitch, 0.9f - 1e-6f);
        EXPECT_LE(pitch, 1.1f + 1e-6f);
    }
}

TEST_F(SoundTest, AnEffectVoiceSwitchesItselfOffWhenItsClipEnds) {
    Sound& sound = Create();
    sound.PlaySoundFx(_clip, false, EnumPitch::Pitch1);
    const Audio* voice = sound.FxPool()[1];
    EXPECT_TRUE(voice->GetNode().ActiveSelf());
    // 30 frames of 1/60 s make 0.5 s, past the end of the 0.3 s clip.
    for (int i = 0; i < 30; ++i) {
        _engine.Frame(1.0 / 60);
    }
    EXPECT_FALSE(voice->GetNode().ActiveSelf());
}

TEST_F(SoundTest, MusicLoopsAndStaysOn) {
    Sound& sound = Create();
    sound.PlayMusic(_clip, 1.0f);
    // Two seconds of frames, more than six lengths of the clip, so music that did not loop would
    // have stopped by now.
    for (int i = 0; i < 120; ++i) {
        _engine.Frame(1.0 / 60);
    }
    const engine::Node* music = sound.GetNode().Find("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->ActiveSelf());
    EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->IsPlaying());
}

}  // namespace
}  // namespace deepvein

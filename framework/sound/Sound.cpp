#include "framework/sound/Sound.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "framework/random/Randomize.h"
#include "framework/sound/Audio.h"

namespace deepvein {
namespace {

std::unique_ptr<engine::Node> Voice(const char* name, const char* group, bool loop) {
    auto node = std::make_unique<engine::Node>(name);
    auto& source = node->AddComponent<engine::AudioSource>();
    source.SetGroup(group);
    source.SetLoop(loop);
    node->AddComponent<Audio>();
    return node;
}

}  // namespace

Sound::Sound(engine::Preferences& prefs, engine::AudioMixer& mixer, SoundSettings settings)
    : prefs_(prefs), _mixer(mixer), settings_(settings) {
    // The mixer's two exposed parameters, one per channel.
    _mixer.AddGroup(kMusicGroup, std::string(ToString(EnumAudioMixer::MusicVolume)));
    _mixer.AddGroup(kSoundFxGroup, std::string(ToString(EnumAudioMixer::SoundFxVolume)));
}

std::unique_ptr<engine::Node> Sound::MusicVoice() {
    return Voice("Music", kMusicGroup, true);
}

std::unique_ptr<engine::Node> Sound::SoundFxVoice() {
    return Voice("SoundFx", kSoundFxGroup, false);
}

void Sound::Start() {
    LoadChannel(EnumAudioMixer::MusicVolume, settings_.defaultMusicValue);
    LoadChannel(EnumAudioMixer::SoundFxVolume, settings_.defaultSoundFxValue);
    _fxPool.reserve(static_cast<std::size_t>(settings_.fxCount));
    for (int i = 0; i < settings_.fxCount; ++i) {
        engine::Node& voice = GetNode().AddChild(_soundFx());
        _fxPool.push_back(&voice.GetComponent<Audio>()->Initialize());
    }
}

void Sound::LoadChannel(EnumAudioMixer channel, float fallback) {
    const std::string_view key = ToString(channel);
    if (!prefs_.HasKey(key)) {
        prefs_.SetFloat(key, fallback);
        prefs_.Save();
    }
    _mixer.SetFloat(key, prefs_.GetFloat(key));
}

bool Sound::GetMute(EnumAudioMixer channel) const {
    return prefs_.GetFloat(ToString(channel)) == kMute;
}

void Sound::ChangeAudioMixer(EnumAudioMixer channel, bool isMute) {
    const float unmuted = channel == EnumAudioMixer::MusicVolume ? settings_.defaultMusicValue
                                                                 : settings_.defaultSoundFxValue;
    Apply(channel, isMute ? kMute : unmuted);
}

void Sound::ChangeAudioMixer(EnumAudioMixer channel, float volume) {
    Apply(channel, volume);
}

void Sound::SliderAudioMixer(EnumAudioMixer channel, float volume) {
    const float level = volume == 0.0f ? kMute
                                       : std::clamp(kMinValue + (kMaxValue - kMinValue) * volume,
                                                    kMinValue, kMaxValue);
    Apply(channel, level);
}

void Sound::Apply(EnumAudioMixer channel, float volume) {
    const std::string_view key = ToString(channel);
    _mixer.SetFloat(key, volume);
    prefs_.SetFloat(key, volume);
    prefs_.Save();
}

void Sound::PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float pitch) {
    engine::Node& voice = GetNode().AddChild(_music());
    voice.GetComponent<Audio>()->Spawn(std::move(clip), pitch);
}

float Sound::Spread(EnumPitch pitchType) const {
    switch (pitchType) {
        case EnumPitch::Pitch1:
            return settings_.pitch1;
        case EnumPitch::Pitch2:
            return settings_.pitch2;
        case EnumPitch::Pitch3:
            return settings_.pitch3;
    }
    return settings_.pitch1;
}

void Sound::PlaySoundFx(std::shared_ptr<const engine::AudioClip> clip, bool isRandomPitch,
                        EnumPitch pitchType) {
    if (GetMute(EnumAudioMixer::SoundFxVolume) || clip == nullptr || _fxPool.empty()) {
        return;
    }
    _fxCounter = _fxCounter < settings_.fxCount - 1 ? _fxCounter + 1 : 0;
    float pitch = 1.0f;
    if (isRandomPitch) {
        const float spread = Spread(pitchType);
        pitch = Randomize::GetRandomRange(1.0f - spread, 1.0f + spread, false);
    }
    _fxPool[static_cast<std::size_t>(_fxCounter)]->Spawn(std::move(clip), pitch);
}

}  // namespace deepvein

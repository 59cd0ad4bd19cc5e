/*
 * Volume changes go through Apply, which sets the mixer and saves the preferences under one key,
 * so Start can restore them through LoadChannel. Start also fills the effect pool, and until then
 * PlaySoundFx returns without playing. Effects take the pool's voices in rotation, while each
 * music clip gets a voice node of its own.
 */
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
    // The source goes on before Audio, whose Awake looks for it on the same node.
    node->AddComponent<Audio>();
    return node;
}

}  // namespace

Sound::Sound(engine::Preferences& prefs, engine::AudioMixer& mixer, SoundSettings settings)
    : _prefs(prefs), _mixer(mixer), _settings(settings) {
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
    LoadChannel(EnumAudioMixer::MusicVolume, _settings.defaultMusicValue);
    LoadChannel(EnumAudioMixer::SoundFxVolume, _settings.defaultSoundFxValue);
    _fxPool.reserve(static_cast<std::size_t>(_settings.fxCount));
    for (int i = 0; i < _settings.fxCount; ++i) {
        engine::Node& voice = GetNode().AddChild(_soundFx());
        // The scene tree owns the voice nodes; the pool only borrows their Audio components.
        _fxPool.push_back(&voice.GetComponent<Audio>()->Initialize());
    }
}

void Sound::LoadChannel(EnumAudioMixer channel, float fallback) {
    const std::string_view key = ToString(channel);
    // The default is stored on first start, so GetMute and the read below find a value.
    if (!_prefs.HasKey(key)) {
        _prefs.SetFloat(key, fallback);
        _prefs.Save();
    }
    _mixer.SetFloat(key, _prefs.GetFloat(key));
}

bool Sound::GetMute(EnumAudioMixer channel) const {
    // Exact comparison works because muting stores kMute itself, and the slider's other levels
    // stop at -60.
    return _prefs.GetFloat(ToString(channel)) == kMute;
}

void Sound::ChangeAudioMixer(EnumAudioMixer channel, bool isMute) {
    // Unmuting goes to the channel's default, not to the level held before the mute.
    const float unmuted = channel == EnumAudioMixer::MusicVolume ? _settings.defaultMusicValue
                                                                 : _settings.defaultSoundFxValue;
    Apply(channel, isMute ? kMute : unmuted);
}

void Sound::ChangeAudioMixer(EnumAudioMixer channel, float volume) {
    Apply(channel, volume);
}

void Sound::SliderAudioMixer(EnumAudioMixer channel, float volume) {
    // Position 0.5 gives -60 + 60 * 0.5 = -30 dB; the clamp holds positions outside 0 to 1 within
    // the range.
    const float level = volume == 0.0f ? kMute
                                       : std::clamp(kMinValue + (kMaxValue - kMinValue) * volume,
                                                    kMinValue, kMaxValue);
    Apply(channel, level);
}

void Sound::Apply(EnumAudioMixer channel, float volume) {
    const std::string_view key = ToString(channel);
    _mixer.SetFloat(key, volume);
    _prefs.SetFloat(key, volume);
    _prefs.Save();
}

void Sound::PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float pitch) {
    engine::Node& voice = GetNode().AddChild(_music());
    voice.GetComponent<Audio>()->Spawn(std::move(clip), pitch);
}

float Sound::Spread(EnumPitch pitchType) const {
    switch (pitchType) {
        case EnumPitch::Pitch1:
            return _settings.pitch1;
        case EnumPitch::Pitch2:
            return _settings.pitch2;
        case EnumPitch::Pitch3:
            return _settings.pitch3;
    }
    // Reached only by a value outside the enumerators, which gets the narrowest default spread.
    return _settings.pitch1;
}

void Sound::PlaySoundFx(std::shared_ptr<const engine::AudioClip> clip, bool isRandomPitch,
                        EnumPitch pitchType) {
    // Tested before the counter moves, so a dropped effect doesn't use up a voice.
    if (GetMute(EnumAudioMixer::SoundFxVolume) || clip == nullptr || _fxPool.empty()) {
        return;
    }
    // Advances before playing: with 20 voices the first effect uses voice 1, and voice 19 is
    // followed by 0. When all are busy, the one started longest ago is restarted.
    _fxCounter = _fxCounter < _settings.fxCount - 1 ? _fxCounter + 1 : 0;
    float pitch = 1.0f;
    if (isRandomPitch) {
        // A spread of 0.1 draws a pitch between 0.9 and 1.1.
        const float spread = Spread(pitchType);
        pitch = Randomize::GetRandomRange(1.0f - spread, 1.0f + spread, false);
    }
    _fxPool[static_cast<std::size_t>(_fxCounter)]->Spawn(std::move(clip), pitch);
}

}  // namespace deepvein

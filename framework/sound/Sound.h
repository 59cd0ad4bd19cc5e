#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "framework/sound/EnumAudioMixer.h"

namespace deepvein::engine {
class AudioMixer;
class Node;
class Preferences;
}  // namespace deepvein::engine

namespace deepvein {

class Audio;

// The editor's settings of the sound component.
struct SoundSettings {
    float defaultMusicValue = -10.0f;  // dB on first start and after un-muting
    float defaultSoundFxValue = 0.0f;
    float pitch1 = 0.05f;  // half-widths of the random pitch spread
    float pitch2 = 0.1f;
    float pitch3 = 0.15f;
    int fxCount = 20;
};

// Plays the music and every sound effect, and keeps the music and effects volumes in the
// mixer and the preferences. Effects use a fixed pool of voices in turn, so no voice is
// created while the game runs.
class Sound : public engine::Component {
public:
    using VoiceTemplate = std::function<std::unique_ptr<engine::Node>()>;

    static constexpr float kMute = -80.0f;
    static constexpr float kMinValue = -60.0f;
    static constexpr float kMaxValue = 0.0f;
    // Mixer groups the voices play through, each driven by its channel's parameter.
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSoundFxGroup = "SoundFx";

    Sound(engine::Preferences& prefs, engine::AudioMixer& mixer, SoundSettings settings = {});

    // Voice templates: a looping music voice and a one-shot effect voice.
    static std::unique_ptr<engine::Node> MusicVoice();
    static std::unique_ptr<engine::Node> SoundFxVoice();

    bool GetMute(EnumAudioMixer channel) const;
    void ChangeAudioMixer(EnumAudioMixer channel, bool isMute);
    void ChangeAudioMixer(EnumAudioMixer channel, float volume);
    // A slider position from 0 to 1: 0 mutes, anything else runs from -60 dB to 0 dB.
    void SliderAudioMixer(EnumAudioMixer channel, float volume);

    void PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float pitch);
    void PlaySoundFx(std::shared_ptr<const engine::AudioClip> clip, bool isRandomPitch,
                     EnumPitch pitchType);

    // The voice the last effect used, for tests and the driver.
    int FxCounter() const { return _fxCounter; }
    const std::vector<Audio*>& FxPool() const { return _fxPool; }

protected:
    void Start() override;

private:
    void LoadChannel(EnumAudioMixer channel, float fallback);
    void Apply(EnumAudioMixer channel, float volume);
    float Spread(EnumPitch pitchType) const;

    engine::Preferences& _prefs;
    engine::AudioMixer& _mixer;
    SoundSettings _settings;
    VoiceTemplate _music = &Sound::MusicVoice;
    VoiceTemplate _soundFx = &Sound::SoundFxVoice;
    std::vector<Audio*> _fxPool;
    int _fxCounter = 0;
};

}  // namespace deepvein

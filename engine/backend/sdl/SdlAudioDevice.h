#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace deepvein::engine {

// Voices heard through SDL_mixer: one music channel for looping voices of the music group and
// 24 effect channels (the longest-playing effect gives way when all are busy). Pitch resamples
// the clip, cached per clip and pitch step of 0.01; the mixer groups' levels and each voice's
// volume become channel volumes. Without a sound device everything stays silent.
//
// The device opens on a worker thread (probing a machine's sound can take a tenth of a second,
// more when there is none), so the window shows meanwhile. Looping voices started before it is
// open are heard once it is; short effects of those first moments are not.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kEffectChannels = 24;

    explicit SdlAudioDevice(std::string musicGroup = "Music");
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Waits for the opening if it is still under way.
    bool IsOpen();

    void Started(const AudioSource& source, const AudioMixer& mixer) override;
    void Stopped(const AudioSource& source) override;
    void Update(const AudioMixer& mixer) override;

private:
    struct Pitched {
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::int16_t> pcm;  // in the device's format
        bool failed = false;
        std::map<int, Pitched> pitches;  // by pitch in hundredths
    };
    struct Voice {
        const AudioSource* source = nullptr;
        std::weak_ptr<const void> life;  // the source's node
        std::uint64_t started = 0;
        int volume = -1;  // as last applied, 0..128
    };

    // Runs on the worker: the slow part of opening, touching nothing the main thread reads.
    void Open();
    // On the main thread: true once the device is open, taking it over from the worker when it
    // has just finished.
    bool Ready();
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    bool Decode(const AudioClip& clip, Decoded& decoded) const;
    void Release(Mix_Chunk* chunk);
    int ChannelFor(const AudioSource& source);
    bool Owns(int channel, const AudioSource& source) const;
    void ApplyVolume(int channel, const AudioMixer& mixer);

    std::string _musicGroup;
    bool _open = false;     // main thread: opened and taken over
    bool _settled = false;  // main thread: the worker has been joined
    bool _opened = false;   // written by the worker before `_finished`
    std::atomic<bool> _finished = false;
    // Looping voices started while opening, heard once it is open.
    std::vector<std::pair<const AudioSource*, std::weak_ptr<const void>>> _waiting;
    int _frequency = 0;
    Uint16 _format = 0;
    int _channels = 0;
    std::map<const AudioClip*, Decoded> _clips;
    std::vector<Voice> _voices;  // by channel; channel 0 is the music's
    std::uint64_t _starts = 0;
    const AudioMixer* _mixer = nullptr;  // the one the engine last handed in
    std::thread _opening;                // last: starts once everything above exists
};

}  // namespace deepvein::engine

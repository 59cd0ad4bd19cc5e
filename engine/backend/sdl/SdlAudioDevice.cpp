/*
 * Plays audio sources on SDL_mixer channels. Started gets a chunk from ChunkFor, which decodes and
 * resamples on first use, picks a channel with ChannelFor and records a Voice there; Update
 * refreshes volumes and clears voices that ended, and Stopped silences a source. Open runs on a
 * worker thread, and Ready, which those three call before touching a channel, takes its result
 * over, so they all belong on the main thread. A voice's source pointer may be followed only while
 * its life has not expired.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/PcmResampler.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

// Compares the control blocks, which works even after the object is gone, when lock() would give
// null for both. This tells a new node apart from an old one that had the same address.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::string musicGroup)
    : _musicGroup(std::move(musicGroup)), _opening([this] { Open(); }) {}

void SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::Warning(std::string("No sound device, playing silently: ") + SDL_GetError());
    } else if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        EngineLog::Warning(std::string("Sound could not start, playing silently: ") +
                           Mix_GetError());
        // Undone here because the destructor returns early for a device that never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        // Decode converts clips to the format reported here, not to the constants asked for above.
        Mix_QuerySpec(&_frequency, &_format, &_channels);
        Mix_AllocateChannels(kEffectChannels + 1);
        Mix_ReserveChannels(1);  // the music's, never handed out to effects
        _opened = true;
    }
    SDL_TLSCleanup();  // SDL's per-thread state (its error text) of a thread it did not start
    // Must stay the last step: the release pairs with the acquire in Ready and makes the fields
    // written above visible to the main thread.
    _finished.store(true, std::memory_order_release);
}

// Never waits for the device: while the worker is still busy the answer is false, and once settled
// it stays the same.
bool SdlAudioDevice::Ready() {
    if (_settled) {
        return _open;
    }
    if (!_finished.load(std::memory_order_acquire)) {
        return false;
    }
    _opening.join();
    // Set before the waiting loops are started, because Started calls Ready again and a second
    // join would throw.
    _settled = true;
    _open = _opened;
    if (_open) {
        _voices.resize(kEffectChannels + 1);
    }
    // Only a loop is still worth hearing late; its source tells whether it still plays.
    const auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& [source, life] : waiting) {
        // The life is checked before the source is touched, since the pointer may dangle once its
        // node is gone.
        if (_open && !life.expired() && source->IsPlaying()) {
            const AudioMixer* mixer = _mixer;
            if (mixer != nullptr) {
                Started(*source, *mixer);
            }
        }
    }
    return _open;
}

bool SdlAudioDevice::IsOpen() {
    if (!_settled) {
        while (!_finished.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    return Ready();
}

// Joins even if nothing was played, as destroying a joinable thread ends the program. The channels
// are halted before their chunks are freed, and the chunks are freed before the mixer closes.
SdlAudioDevice::~SdlAudioDevice() {
    if (_opening.joinable()) {
        _opening.join();
    }
    _settled = true;
    _open = _opened;
    if (!_open) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : _clips) {
        for (auto& [pitch, pitched] : decoded.pitches) {
            Mix_FreeChunk(pitched.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Decode(const AudioClip& clip, Decoded& decoded) const {
    if (!clip.wav || clip.wav->empty()) {
        EngineLog::Warning("Clip \"" + clip.id + "\" has no sound data; it plays silently");
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(clip.wav->data(), static_cast<int>(clip.wav->size()));
    // The 1 has SDL close the source stream, on failure too; the buffer is ours to free with
    // SDL_FreeWAV.
    if (SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length) == nullptr) {
        EngineLog::Warning("Clip \"" + clip.id + "\" could not be decoded: " + SDL_GetError());
        return false;
    }
    SDL_AudioCVT convert{};
    const int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, _format,
                                        static_cast<Uint8>(_channels), _frequency);
    bool ok = built >= 0;
    if (ok) {
        // SDL converts in place, so the buffer needs room for the largest stage. 1000 bytes of
        // 16-bit mono at half the device's rate become about 4000 in stereo, or 2000 samples.
        std::vector<Uint8> work(static_cast<std::size_t>(length) *
                                static_cast<std::size_t>(std::max(convert.len_mult, 1)));
        std::memcpy(work.data(), buffer, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        ok = built == 0 || SDL_ConvertAudio(&convert) == 0;
        const std::size_t bytes = built == 0 ? length : static_cast<std::size_t>(convert.len_cvt);
        decoded.pcm.resize(bytes / sizeof(std::int16_t));
        std::memcpy(decoded.pcm.data(), work.data(), decoded.pcm.size() * sizeof(std::int16_t));
    }
    SDL_FreeWAV(buffer);
    if (!ok) {
        EngineLog::Warning("Clip \"" + clip.id + "\" could not be converted: " + SDL_GetError());
    }
    return ok;
}

// Null when the clip cannot be decoded. That failure is remembered, so the clip is neither decoded
// nor warned about again at each start.
Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    Decoded& decoded = _clips[clip.get()];
    if (decoded.clip.expired() || decoded.clip.lock() != clip) {
        // First use, or a new clip where a freed one lived: start over (nothing of the old one
        // can still be playing, its voices gave it up when it went).
        for (auto& [step, pitched] : decoded.pitches) {
            Release(pitched.chunk);
        }
        decoded = Decoded{};
        decoded.clip = clip;
        decoded.failed = !Decode(*clip, decoded);
    }
    if (decoded.failed) {
        return nullptr;
    }
    // Pitch 1.234 becomes step 123 and plays at 1.23; pitch 9 is clamped to 4, step 400. Nearby
    // pitches thus share one chunk.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100));
    auto [it, added] = decoded.pitches.try_emplace(step);
    Pitched& pitched = it->second;
    if (added) {
        pitched.pcm = step == 100 ? decoded.pcm : ResamplePcm(decoded.pcm, _channels, step / 100.0);
        // The mixer does not copy these samples: the chunk points into pitched.pcm, which must not
        // be resized or moved while the chunk exists. Map entries keep their address when others
        // are added. The length is in bytes, two per sample.
        pitched.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.pcm.data()),
                                          static_cast<Uint32>(pitched.pcm.size() * 2));
    }
    return pitched.chunk;
}

void SdlAudioDevice::Release(Mix_Chunk* chunk) {
    // A voice may still be playing it, if its source was given another clip meanwhile.
    for (int channel = 0; channel <= kEffectChannels; ++channel) {
        if (Mix_GetChunk(channel) == chunk) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(chunk);
}

// The address alone is not enough, as a new source may live where a freed one did.
bool SdlAudioDevice::Owns(int channel, const AudioSource& source) const {
    const Voice& voice = _voices[static_cast<std::size_t>(channel)];
    return voice.source == &source && SameOwner(voice.life, source.GetNode().Life());
}

// Tries in order the music channel, the channel the source already holds, the first idle one, and
// last the one started longest ago. With starts 7, 5 and 9 on three busy channels, the one
// numbered 5 is given up.
int SdlAudioDevice::ChannelFor(const AudioSource& source) {
    if (source.Loop() && source.Group() == _musicGroup) {
        return kMusicChannel;
    }
    for (int channel = 1; channel <= kEffectChannels; ++channel) {
        if (Owns(channel, source)) {
            return channel;  // restarting
        }
    }
    int oldest = 1;
    for (int channel = 1; channel <= kEffectChannels; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
        if (_voices[static_cast<std::size_t>(channel)].started <
            _voices[static_cast<std::size_t>(oldest)].started) {
            oldest = channel;
        }
    }
    return oldest;
}

void SdlAudioDevice::Started(const AudioSource& source, const AudioMixer& mixer) {
    // Kept even while the device is opening, because Ready needs it to start the waiting loops.
    _mixer = &mixer;
    if (!Ready()) {
        // Not settled means still opening; a device that failed to open is settled, and nothing is
        // queued for it.
        if (!_settled && source.Loop()) {
            _waiting.emplace_back(&source, source.GetNode().Life());
        }
        return;
    }
    if (!source.Clip()) {
        return;
    }
    Mix_Chunk* chunk = ChunkFor(source.Clip(), source.Pitch());
    if (chunk == nullptr) {
        return;
    }
    const int channel = ChannelFor(source);
    Mix_HaltChannel(channel);
    // Volume -1 matches no real level, so ApplyVolume is sure to replace what the channel's last
    // voice left. It runs before playing starts, so that no sound comes out at the old level.
    _voices[static_cast<std::size_t>(channel)] =
        Voice{&source, source.GetNode().Life(), ++_starts, -1};
    ApplyVolume(channel, mixer);
    Mix_PlayChannel(channel, chunk, source.Loop() ? -1 : 0);
}

// While the device is opening there is nothing to halt; Ready later asks each waiting source
// whether it still plays. Every channel is checked, since a source started once as an effect and
// once as music can hold two.
void SdlAudioDevice::Stopped(const AudioSource& source) {
    if (!Ready()) {
        return;
    }
    for (int channel = 0; channel <= kEffectChannels; ++channel) {
        if (Owns(channel, source)) {
            Mix_HaltChannel(channel);
            _voices[static_cast<std::size_t>(channel)] = Voice{};
        }
    }
}

void SdlAudioDevice::ApplyVolume(int channel, const AudioMixer& mixer) {
    Voice& voice = _voices[static_cast<std::size_t>(channel)];
    if (voice.source == nullptr || voice.life.expired()) {
        return;
    }
    const AudioSource& source = *voice.source;
    // Volume 0.5 in a group at 0.5 gives 0.25, which is 32 of 128; a gain above 1 is held at 128.
    const float gain = source.Mute() ? 0.0f : source.Volume() * mixer.GroupGain(source.Group());
    const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (volume != voice.volume) {
        voice.volume = volume;
        Mix_Volume(channel, volume);
    }
}

// Volume, mute and group level are read afresh at each call, so changes are heard from the next
// one on. Pitch and loop are read only in Started.
void SdlAudioDevice::Update(const AudioMixer& mixer) {
    _mixer = &mixer;
    if (!Ready()) {
        return;
    }
    for (int channel = 0; channel <= kEffectChannels; ++channel) {
        Voice& voice = _voices[static_cast<std::size_t>(channel)];
        if (voice.source == nullptr) {
            continue;
        }
        if (voice.life.expired() || Mix_Playing(channel) == 0) {
            // The voice's node is gone, or its clip ended.
            Mix_HaltChannel(channel);
            voice = Voice{};
            continue;
        }
        ApplyVolume(channel, mixer);
    }
}

}  // namespace deepvein::engine

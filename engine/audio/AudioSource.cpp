/*
 * Tracks a voice's playing flag and position, tells the device about starts and early stops, and
 * joins or leaves the engine's audio system as the component is enabled or disabled.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !_clip) {
        EngineLog::Warning("AudioSource " + GetNode().Path() +
                           (_clip ? " is switched off" : " has no clip") + ", nothing played");
        return;
    }
    _playing = true;
    _position = 0.0;
    AudioSystem& audio = GetEngine().Audio();
    audio.Device().Started(*this, audio.Mixer());
}

void AudioSource::Stop() {
    // A second Stop, or one after the clip has ended, sends the device nothing.
    if (_playing) {
        _playing = false;
        GetEngine().Audio().Device().Stopped(*this);
    }
}

void AudioSource::Advance(double realSeconds) {
    if (!_playing) {
        return;
    }
    _position += realSeconds * _pitch;
    const double length = _clip ? _clip->lengthSeconds : 0.0;
    if (_position < length) {
        return;
    }
    if (_loop && length > 0.0) {
        // Keeps the overshoot: at 2.3 s in a 2 s clip, the position becomes 0.3 s.
        _position = std::fmod(_position, length);
    } else {
        _playing = false;
        _position = 0.0;
    }
}

void AudioSource::OnEnable() {
    GetEngine().Audio().Add(*this);
}

void AudioSource::OnDisable() {
    Stop();
    GetEngine().Audio().Remove(*this);
}

}  // namespace deepvein::engine

#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !clip_) {
        EngineLog::Warning("AudioSource " + GetNode().Path() +
                           (clip_ ? " is switched off" : " has no clip") + ", nothing played");
        return;
    }
    playing_ = true;
    position_ = 0.0;
    AudioSystem& audio = GetEngine().Audio();
    audio.Device().Started(*this, audio.Mixer());
}

void AudioSource::Stop() {
    if (playing_) {
        playing_ = false;
        GetEngine().Audio().Device().Stopped(*this);
    }
}

void AudioSource::Advance(double realSeconds) {
    if (!playing_) {
        return;
    }
    position_ += realSeconds * pitch_;
    const double length = clip_ ? clip_->lengthSeconds : 0.0;
    if (position_ < length) {
        return;
    }
    if (loop_ && length > 0.0) {
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        position_ = 0.0;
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

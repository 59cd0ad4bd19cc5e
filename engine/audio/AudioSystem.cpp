#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace deepvein::engine {

void AudioSystem::Advance(double realSeconds) {
    sources_.ForEach([&](AudioSource& source) { source.Advance(realSeconds); });
    device_->Update(mixer_);
}

}  // namespace deepvein::engine

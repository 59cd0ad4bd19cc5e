/*
 * Moves the registered sources on first, then gives the device its update with the mixer.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace deepvein::engine {

void AudioSystem::Advance(double realSeconds) {
    _sources.ForEach([&](AudioSource& source) { source.Advance(realSeconds); });
    _device->Update(_mixer);
}

}  // namespace deepvein::engine

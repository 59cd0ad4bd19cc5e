/*
 * A voice is busy while its node is active: Awake finds the source the other methods dereference,
 * Spawn activates the node and plays, and FixedUpdate deactivates it once a clip that doesn't loop
 * has stopped.
 */
#include "framework/sound/Audio.h"

#include <cassert>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"

namespace deepvein {

void Audio::Awake() {
    _audio = GetNode().GetComponent<engine::AudioSource>();
    assert(_audio != nullptr && "a voice needs an audio source on its node");
}

engine::AudioSource& Audio::Source() const {
    assert(_audio != nullptr);
    return *_audio;
}

Audio& Audio::Initialize() {
    GetNode().SetActive(false);
    return *this;
}

void Audio::Spawn(std::shared_ptr<const engine::AudioClip> clip, float pitch) {
    GetNode().SetActive(true);
    _audio->SetClip(std::move(clip));
    _audio->SetPitch(pitch);
    _audio->Play();
}

void Audio::FixedUpdate() {
    if (!_audio->IsPlaying() && !_audio->Loop()) {
        GetNode().SetActive(false);
    }
}

}  // namespace deepvein

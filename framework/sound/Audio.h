#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class AudioSource;
}

namespace deepvein {

// One voice of the sound pool: a node with an audio source that switches itself off when its
// clip has ended, so a free voice costs nothing.
class Audio : public engine::Component {
public:
    // The voice itself, switched off.
    Audio& Initialize();
    // Switches on and plays `clip` from the beginning at `pitch`, restarting a voice still playing.
    void Spawn(std::shared_ptr<const engine::AudioClip> clip, float pitch);

    engine::AudioSource& Source() const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::AudioSource* _audio = nullptr;
};

}  // namespace deepvein

#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace deepvein {

// The two interface sounds every screen and popup plays: opening something and closing it.
struct UiClips {
    std::shared_ptr<const engine::AudioClip> click;
    std::shared_ptr<const engine::AudioClip> close;
};

}  // namespace deepvein

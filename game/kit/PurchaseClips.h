#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace deepvein {

// What a buy button plays: a payment that went through, and one refused.
struct PurchaseClips {
    std::shared_ptr<const engine::AudioClip> successfulBuy;
    std::shared_ptr<const engine::AudioClip> unsuccessfulBuy;
};

}  // namespace deepvein
